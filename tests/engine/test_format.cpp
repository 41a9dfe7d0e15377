// The text a value becomes in each representation and precision.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine_driver.h"

namespace {

// Checks the text format_value leaves in the entry line for a representation, precision and value,
// and that it changes nothing else. Most tests reset the engine, format one value and read the
// line back; others cover precision changes, the 32-bit integer cut and set_representation.
// Options and format strings are shared globals, so a changed precision takes effect only once the
// strings are rebuilt.
struct FormatCase {
    Representation rep;
    int precision;
    double value;
    const char *line;
};

const double nan_value = std::numeric_limits<double>::quiet_NaN();

// In Decimal, 1e-7 at six places rounds to 0.000000 and loses its trailing zeros and point, giving
// "0"; a minus sign survives as "-0". Exponent notation starts at 1e16, and 9999999999999998 is
// the last double below it. In Hex, -2.7 is cut to -2, which modulo 2^32 is 4294967294, or
// FFFFFFFE.
TEST(Format, Representations)
{
    // clang-format off
    const FormatCase cases[] = {
        {Decimal, 6, 2.0 / 3.0,            "0.666667"},
        {Decimal, 6, 1.5,                  "1.5"},
        {Decimal, 6, 100,                  "100"},      // zeros before the point stay
        {Decimal, 6, 0,                    "0"},
        {Decimal, 6, 1e-7,                 "0"},
        {Decimal, 6, -1e-7,                "-0"},
        {Decimal, 6, -0.0,                 "-0"},
        {Decimal, 6, 9999999999999998.0,   "9999999999999998"},
        {Decimal, 6, 1e16,                 "1.000000e+16"},
        {Decimal, 6, -1e16,                "-1.000000e+16"},
        {Decimal, 6, 1e300,                "1.000000e+300"},
        {Decimal, 2, 123.456,              "123.46"},
        {Decimal, 1, 0.04,                 "0"},
        {Decimal, 12, 1.0 / 3.0,           "0.333333333333"},
        {Decimal, 12, -9999999999999998.0, "-9999999999999998"},
        {DecimalExp, 6, 1.5,               "1.500000e+00"},  // zeros stay in exponent notation
        {DecimalExp, 6, 0,                 "0.000000e+00"},
        {DecimalExp, 12, -1.7976931348623157e308, "-1.797693134862e+308"},
        {DecimalExp, 1, 1e-300,            "1.0e-300"},
        {Hex, 6, 255,                      "FF"},
        {Hex, 6, 3.9,                      "3"},
        {Hex, 6, -1,                       "FFFFFFFF"},
        {Hex, 6, -3,                       "FFFFFFFD"},
        {Hex, 6, -2.7,                     "FFFFFFFE"},
        {Hex, 6, 0,                        "0"},
        {Hex, 6, 4294967295.0,             "FFFFFFFF"},  // typed values up to 2^32 - 1 show as typed
        {Hex, 6, 4294967296.0,             "0"},
        {Hex, 6, 2147483648.0,             "80000000"},
        {Binary, 6, 5,                     "101"},
        {Binary, 6, 0,                     "0"},
        {Binary, 6, 0.9,                   "0"},
        {Binary, 6, -1,                    "11111111111111111111111111111111"},
        {Binary, 6, 2147483648.0,          "10000000000000000000000000000000"},
    };
    // clang-format on
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rep << " p" << c.precision << " " << c.value);
        reset_engine(c.rep, Radian, c.precision);
        // 42 occurs in no row, so a formatter that stored its argument would be caught below.
        calc_state.current_value = 42;
        format_value(c.value);
        EXPECT_EQ(line(), c.line);
        EXPECT_EQ(calc_state.current_value, 42);  // formatting changes only the line
    }
}

TEST(Format, NonFiniteIsErrorInEveryRepresentation)
{
    // An integer cut such as int32_part makes 0 of these values, so Hex and Binary need the
    // non-finite test before the cut to show "ERROR" instead of "0".
    for (Representation rep : {Decimal, Hex, Binary, DecimalExp}) {
        for (double v : {(double)INFINITY, -(double)INFINITY, nan_value}) {
            SCOPED_TRACE(testing::Message() << rep << " " << v);
            reset_engine(rep);
            format_value(v);
            EXPECT_EQ(line(), "ERROR");
        }
    }
}

TEST(Format, UnknownRepresentationLeavesLine)
{
    reset_engine();
    press("12");
    // The cast gives a value outside the four representations; the typed "12" must then survive,
    // not turn into "5" or an empty line.
    options.representation = (Representation)9;
    format_value(5);
    EXPECT_EQ(line(), "12");
}

TEST(Format, LongestTextsFitTheLine)
{
    // With 12 places the fixed text of -9999999999999998 takes 1 + 16 + 1 + 12 = 30 characters
    // before its zeros are dropped, and the exponent form of the largest double takes 20. The text
    // is ASCII, so UTF-8 bytes count characters.
    for (int precision = 1; precision <= 12; ++precision) {
        for (double v : {-9999999999999998.0, -1.7976931348623157e308, -4.9e-324}) {
            for (Representation rep : {Decimal, DecimalExp}) {
                reset_engine(rep, Radian, precision);
                format_value(v);
                EXPECT_LE(line().size(), 32u) << precision << " " << v;
            }
        }
    }
}

TEST(Format, PrecisionChangeReformatsWithoutTouchingValue)
{
    reset_engine();
    press("2 / 3 Enter");
    double value = calc_state.current_value;
    options.precision = 2;
    // Without this call fixed_format would still hold the six places set by reset_engine.
    build_format_strings();
    EXPECT_EQ(std::u16string(fixed_format), u"%.2f");
    EXPECT_EQ(std::u16string(exponent_format), u"%.2e");
    format_value(calc_state.current_value);
    EXPECT_EQ(line(), "0.67");
    options.precision = 12;
    build_format_strings();
    EXPECT_EQ(std::u16string(fixed_format), u"%.12f");
    // The digits cut from "0.67" come back because the text is made from the stored value, not
    // from the line.
    format_value(calc_state.current_value);
    EXPECT_EQ(line(), "0.666666666667");
    EXPECT_EQ(calc_state.current_value, value);
}

struct IntCase {
    double x;
    int32_t expected;
};

TEST(Format, Int32PartTruncatesThenWraps)
{
    const IntCase cases[] = {
        {0, 0},
        {-0.0, 0},
        {2.7, 2},
        {-2.7, -2},
        {2147483647.9, 2147483647},
        {2147483648.0, -2147483647 - 1},
        {-2147483648.5, -2147483647 - 1},
        {-2147483649.0, 2147483647},
        {4294967295.0, -1},
        {4294967296.0, 0},
        {1e20, 1661992960},  // 10^20 modulo 2^32
        {-1e20, -1661992960},
        {1.7976931348623157e308, 0},
        {INFINITY, 0},
        {-INFINITY, 0},
        {nan_value, 0},
    };
    for (const IntCase &c : cases) {
        EXPECT_EQ(int32_part(c.x), c.expected) << c.x;
    }
}

TEST(Format, SetRepresentationWithoutWindowStoresValue)
{
    reset_engine();
    // reset_engine has set main_window to null, so this runs with no window at all.
    set_representation(Hex);
    EXPECT_EQ(options.representation, Hex);
    EXPECT_EQ(line(), "0");  // it does not reformat; callers do
}

}  // namespace
