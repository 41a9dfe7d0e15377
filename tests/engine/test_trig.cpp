// Trigonometric functions in the three angle units, the tangent snapping, and
// the angle-unit operations.

#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "engine_driver.h"

namespace {

// Comparing bit patterns tells 0.0 from -0.0, which == treats as equal, and lets no last-digit
// difference through. memcpy reads the bytes without breaking the aliasing rules.
uint64_t bits_of(double x)
{
    uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// The shown line is rounded while the value keeps its last bits: 30 sin shows 0.5 but holds
// 0.49999999999999994, so each case checks both.
struct Case {
    AngleUnit unit;
    const char *keys;
    const char *line;
    double value;  // compared bit for bit
};

TEST(Trig, ResultsInEachUnit)
{
    // clang-format off
    const Case cases[] = {
        {Degree, "30 sin",        "0.5",   0.49999999999999994},
        {Degree, "30 ± sin",      "-0.5",  -0.49999999999999994},
        {Degree, "390 sin",       "0.5",   0.49999999999999994},  // whole turns taken off first
        {Degree, "90 cos",        "0",     6.123233995736766e-17}, // not snapped
        {Degree, "45 tg",         "1",     0.9999999999999999},
        {Degree, "90 tg",         "ERROR", -INFINITY},
        {Degree, "270 tg",        "ERROR", -INFINITY},
        {Degree, "180 tg",        "0",     0.0},                   // -1.2e-16 snapped to 0
        {Degree, "90 ctg",        "0",     0.0},
        {Degree, "0 ctg",         "ERROR", INFINITY},              // 1 / 0, not snapped
        {Degree, "180 ctg",       "ERROR", -INFINITY},
        {Degree, "0.5 asin",      "30",    30.000000000000004},
        {Degree, "0 actg",        "90",    90.0},
        {Degree, "1 ± actg",      "-45",   -45.0},
        {Degree, "1 atg",         "45",    45.0},
        {Degree, "1 sinh",        "1.175201", 1.1752011936438014},  // no unit conversion
        {Grad,   "100 sin",       "1",     1.0},
        {Grad,   "50 tg",         "1",     1.0000000000000002},
        {Grad,   "1 asin",        "100",   100.0},
        {Radian, "7 sin",         "0.656987", 0.6569865987187893},  // sin 0.7168146928204138
        {Radian, "1 atg",         "0.785398", 0.7853981633974483},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << ": " << c.keys);
        // Each case starts from a reset engine, so neither the unit nor an earlier result carries
        // over.
        reset_engine(Decimal, c.unit);
        press(c.keys);
        EXPECT_EQ(line(), c.line);
        EXPECT_EQ(bits_of(calc_state.current_value), bits_of(c.value));
        EXPECT_EQ(calc_state.entry_state, Fresh);
    }
}

TEST(Trig, OutOfDomainIsError)
{
    // asin and acos take only -1 to 1, ctgh divides by zero at 0, and sinh and cosh of 1000 exceed
    // the largest double.
    const char *keys[] = {"2 asin", "2 ± acos", "0 ctgh", "1000 sinh", "1000 cosh"};
    for (const char *k : keys) {
        reset_engine(Decimal, Degree);
        press(k);
        EXPECT_EQ(line(), "ERROR") << k;
    }
}

TEST(Trig, SmallCosineShowsInExponentNotation)
{
    // This is the value that the plain decimal case above shows as 0.
    reset_engine(DecimalExp, Degree);
    press("90 cos");
    EXPECT_EQ(line(), "6.123234e-17");
}

TEST(Trig, AngleToRadiansReducesByMultiplying)
{
    reset_engine(Decimal, Radian);
    // 7 is one turn plus 0.7168. The reduction keeps the sign, so -7 gives -0.7168 and not the
    // positive angle 5.566.
    EXPECT_EQ(bits_of(angle_to_radians(7)), bits_of(0.7168146928204138));
    EXPECT_EQ(bits_of(angle_to_radians(-7)), bits_of(-0.7168146928204138));
    EXPECT_EQ(bits_of(angle_to_radians(0)), bits_of(0.0));

    options.angle_unit = Degree;
    // 720 is two whole turns and leaves nothing; plain equality accepts a zero of either sign
    // here.
    EXPECT_EQ(angle_to_radians(720), 0.0);
    EXPECT_EQ(bits_of(angle_to_radians(-30)), bits_of(-30 * 0.017453292519943295));
    // 1e12 / 360 is about 2.8e9 turns, above the signed 32-bit limit of 2147483647. Only
    // finiteness is required, not a particular angle.
    double huge = angle_to_radians(1e12);  // more whole turns than 32 bits hold: still defined
    EXPECT_TRUE(std::isfinite(huge));
    EXPECT_TRUE(std::isnan(angle_to_radians(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isinf(angle_to_radians(INFINITY)));
}

TEST(Trig, RadiansToAngleUsesStoredFactors)
{
    reset_engine(Decimal, Grad);
    // An argument of 1.0 returns the conversion factor itself. The next check fails if the factor
    // is ever recomputed as 200 / pi, which differs in the last bit.
    EXPECT_EQ(bits_of(radians_to_angle(1.0)), bits_of(63.66197723675814));  // one ulp above 200/pi
    EXPECT_NE(radians_to_angle(1.0), 200 / 3.141592653589793);
    options.angle_unit = Degree;
    EXPECT_EQ(bits_of(radians_to_angle(1.0)), bits_of(57.29577951308232));
    options.angle_unit = Radian;
    EXPECT_EQ(radians_to_angle(1.25), 1.25);
}

// Sizes above 1e14 become -INFINITY whatever their sign, which is why 90 tg expects a negative
// infinity. Sizes below 1e-14 become +0.0, and the bit comparison rejects -0.0.
TEST(Trig, SnapTangent)
{
    const struct {
        double t;
        double snapped;
    } cases[] = {
        {1e14, 1e14},  // the bounds themselves are kept
        {-1e14, -1e14},
        {1e-14, 1e-14},
        {-1e-14, -1e-14},
        {1.0000000000000002e14, -INFINITY},
        {-1e15, -INFINITY},
        {9.9e-15, 0.0},
        {-9.9e-15, 0.0},
        {0.0, 0.0},
        {0.5, 0.5},
        {INFINITY, INFINITY},  // non-finite values pass unchanged
        {-INFINITY, -INFINITY},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(bits_of(snap_tangent(c.t)), bits_of(c.snapped)) << c.t;
    }
    // NaN is checked apart from the table because its bit pattern is not unique.
    EXPECT_TRUE(std::isnan(snap_tangent(std::numeric_limits<double>::quiet_NaN())));
}

// A unit key must leave the entry open: after "30 gr" the digit 5 extends the number to 305
// instead of starting a new one. The presses share one engine state, so their order matters.
TEST(Trig, UnitChangeKeepsTypingGoing)
{
    reset_engine(Decimal, Radian);
    press("30 gr");
    EXPECT_EQ(line(), "30");
    EXPECT_EQ(calc_state.entry_state, Mantissa);
    EXPECT_EQ(options.angle_unit, Grad);
    press("5 deg");
    EXPECT_EQ(line(), "305");
    EXPECT_EQ(options.angle_unit, Degree);
    press("rd");
    EXPECT_EQ(options.angle_unit, Radian);
}

}  // namespace
