// sin, cos and tan for the Windows programs. MinGW-w64's C library leaves the
// reduction by pi/2 to the x87 unit, whose pi has 66 bits: cos(pi/2) comes out
// as 6.123032e-17 where the right value is 6.123234e-17, and the display shows
// the wrong digits. The link takes these in place of the library's (--wrap);
// the argument is reduced here in three parts of pi/2, as fdlibm does, and the
// library's own functions are asked only within a quarter turn, where they are
// right.
#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" double __real_sin(double);
extern "C" double __real_cos(double);
extern "C" double __real_tan(double);

namespace {

// pi/2 in three parts, each with its tail (fdlibm's numbers).
const double pio2_1 = 1.57079632673412561417e+00, pio2_1t = 6.07710050650619224932e-11;
const double pio2_2 = 6.07710050630396597660e-11, pio2_2t = 2.02226624879595063154e-21;
const double pio2_3 = 2.02226624871116645580e-21, pio2_3t = 8.47842766036889956997e-32;
const double two_over_pi = 6.36619772367581382433e-01;
const double quarter_turn = 7.85398163397448309616e-01;  // pi/4
// Beyond 2^20 quarter turns n * pio2_1 is no longer exact; the library is
// asked as it is there (fdlibm's own bound for this reduction).
const double reduce_limit = 1.6470993291652855e+06;

int exponent_of(double x)
{
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return static_cast<int>((bits >> 52) & 0x7FF);
}

// x = n * pi/2 + (*head + *tail), |head| <= pi/4 or near it; n's last two bits.
int reduce(double x, double *head, double *tail)
{
    double n = std::nearbyint(x * two_over_pi);
    double r = x - n * pio2_1;
    double w = n * pio2_1t;
    double y = r - w;
    int e = exponent_of(x);
    if (e - exponent_of(y) > 16) {  // the first tail cancelled most of r: take the next part
        double t = r;
        w = n * pio2_2;
        r = t - w;
        w = n * pio2_2t - ((t - r) - w);
        y = r - w;
        if (e - exponent_of(y) > 49) {
            t = r;
            w = n * pio2_3;
            r = t - w;
            w = n * pio2_3t - ((t - r) - w);
            y = r - w;
        }
    }
    *head = y;
    *tail = (r - y) - w;
    return static_cast<int>(static_cast<int64_t>(n) & 3);
}

double sin_near(double y, double tail) { return __real_sin(y) + tail * __real_cos(y); }
double cos_near(double y, double tail) { return __real_cos(y) - tail * __real_sin(y); }

// sin(x + turns * pi/2), x reduced.
double sin_turned(double x, int turns)
{
    double y, tail;
    switch ((reduce(x, &y, &tail) + turns) & 3) {
    case 0: return sin_near(y, tail);
    case 1: return cos_near(y, tail);
    case 2: return -sin_near(y, tail);
    default: return -cos_near(y, tail);
    }
}

bool plain(double x) { return !(std::fabs(x) > quarter_turn) || std::fabs(x) > reduce_limit; }

}  // namespace

extern "C" double __wrap_sin(double x) { return plain(x) ? __real_sin(x) : sin_turned(x, 0); }

extern "C" double __wrap_cos(double x) { return plain(x) ? __real_cos(x) : sin_turned(x, 1); }

extern "C" double __wrap_tan(double x)
{
    if (plain(x))
        return __real_tan(x);
    double y, tail;
    int n = reduce(x, &y, &tail);
    double t = __real_tan(y);
    t += tail * (1 + t * t);
    return n & 1 ? -1 / t : t;
}
