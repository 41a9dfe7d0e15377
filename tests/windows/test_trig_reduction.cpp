// sin, cos and tan of the Windows programs against the correctly rounded
// values (as glibc gives them), within one unit in the last place: quarter
// turns, where the C library's own reduction by pi/2 lost the fourth digit
// (cos(pi/2) = 6.123032e-17), large arguments and both signs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

struct TrigCase {
    double x, sin, cos, tan;
};

// Doubles apart from a, counting in its last place (same sign expected).
int64_t ulps_between(double a, double b)
{
    int64_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    if ((x < 0) != (y < 0))
        return INT64_MAX;
    return x > y ? x - y : y - x;
}

TEST(TrigReduction, WithinOneLastPlaceInEveryQuarterTurn)
{
    // clang-format off
    const TrigCase cases[] = {
        {0x1.921fb54442d18p+0,  0x1p+0,                 0x1.1a62633145c07p-54, 0x1.d02967c31cdb5p+53},   // pi/2
        {0x1.921fb54442d18p+1,  0x1.1a62633145c07p-53,  -0x1p+0,               -0x1.1a62633145c07p-53},  // pi
        {0x1.2d97c7f3321d2p+2,  -0x1p+0,                -0x1.a79394c9e8a0ap-53, 0x1.3570efd768923p+52},  // 3pi/2
        {-0x1.921fb54442d18p+0, -0x1p+0,                0x1.1a62633145c07p-54, -0x1.d02967c31cdb5p+53},  // -pi/2
        {0x1.9p+6,              -0x1.03425b78c4db8p-1,  0x1.b981dbf665fdfp-1,  -0x1.2ca74d62b5d38p-1},   // 100
        {0x1.81cd6c8b43958p+13, -0x1.687d5890974a5p-1,  0x1.6b94c3bbe24b8p-1,  -0x1.fba5836323a4ep-1},   // 12345.678
        {0x1.86ap+16,           0x1.24daa9c527e96p-5,   -0x1.ffac3841b3da7p-1, -0x1.250a9d503313dp-5},   // 1e5
        {0x1.86ap+20,           -0x1.153286220550fp-1,  0x1.ae78ad815d7c4p-1,  -0x1.49b262592cb36p-1},   // 1.6e6
        {0x1.2d97c7f3321d2p+1,  0x1.6a09e667f3bcdp-1,   -0x1.6a09e667f3bccp-1, -0x1.0000000000001p+0},   // 3pi/4
        {-0x1.f42p+9,           -0x1.e1702343c0531p-1,  0x1.5c7d948a31cf2p-2,  -0x1.61a9ac4ac0b18p+1},   // -1000.25
    };
    // clang-format on
    for (const TrigCase &c : cases) {
        volatile double x = c.x;
        SCOPED_TRACE(testing::Message() << std::hexfloat << c.x);
        EXPECT_LE(ulps_between(std::sin(x), c.sin), 1) << std::sin(x);
        EXPECT_LE(ulps_between(std::cos(x), c.cos), 1) << std::cos(x);
        EXPECT_LE(ulps_between(std::tan(x), c.tan), 1) << std::tan(x);
    }
}

}  // namespace
