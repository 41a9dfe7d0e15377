// Wide-string helpers: copies, comparisons, formatting and number reading in
// the "C" locale.

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/kernel/wide_string.h"

namespace {

// The capacity is handed on apart from the real buffer, so it must lie between 1 and 256. The
// arguments are variadic: each must have the type its conversion expects.
std::u16string formatted(size_t capacity, LPCWSTR format, ...)
{
    WCHAR buffer[256];
    va_list args;
    va_start(args, format);
    wide_vformat(buffer, capacity, format, args);
    va_end(args);
    return buffer;
}

TEST(WideString, CopyAlwaysTerminates)
{
    // No element is zero at the start, so a terminator found later must come from wide_copy.
    WCHAR buffer[4] = {u'x', u'x', u'x', u'x'};
    // The capacity includes the terminator and the result does not: 4 leaves room for "hel" and
    // returns 3, while 1 leaves room for the terminator alone.
    EXPECT_EQ(wide_copy(buffer, 4, u"hello"), 3u);
    EXPECT_EQ(std::u16string(buffer), u"hel");
    EXPECT_EQ(wide_copy(buffer, 1, u"hello"), 0u);
    EXPECT_EQ(buffer[0], 0);
    buffer[0] = u'q';
    EXPECT_EQ(wide_copy(buffer, 0, u"hello"), 0u);  // no room: nothing written
    EXPECT_EQ(buffer[0], u'q');
    EXPECT_EQ(wide_length(u""), 0u);
    EXPECT_EQ(wide_length(u"Ёж"), 2u);
}

TEST(WideString, Compare)
{
    // The expected columns hold signs, not amounts. In the row of a and B, 0x61 is above 0x42 as
    // written, but folded to one case a comes before b.
    const struct {
        LPCWSTR a;
        LPCWSTR b;
        int exact;
        int nocase;
        // clang-format off
    } cases[] = {
        {u"abc",      u"abc",      0,  0},
        {u"abc",      u"abd",      -1, -1},
        {u"abc",      u"ab",       1,  1},
        {u"Constant", u"CONSTANT", 1,  0},
        {u"валюта",   u"ВАЛЮТА",   1,  0},
        {u"ёж",       u"ЁЖ",       1,  0},
        {u"a",        u"B",        1,  -1},   // folding decides the order
        {u"",         u"a",        -1, -1},
    };
    // clang-format on
    for (const auto &c : cases) {
        int exact = wide_compare(c.a, c.b);
        int nocase = wide_compare_nocase(c.a, c.b);
        // Reduces the result to -1, 0 or 1, as only its sign matters here.
        EXPECT_EQ((exact > 0) - (exact < 0), c.exact);
        EXPECT_EQ((nocase > 0) - (nocase < 0), c.nocase);
    }
}

TEST(WideString, FormatConversions)
{
    // The doubled percent sign yields a single one and %d the digit, so the result is itself a
    // format, one with a computed precision.
    EXPECT_EQ(formatted(64, u"%%.%df", 6), u"%.6f");
    EXPECT_EQ(formatted(64, u"%.6f", 2.0 / 3.0), u"0.666667");
    // 1234.5 is exact in binary, so this is a true tie between 1.234 and 1.235, and it goes to the
    // even digit.
    EXPECT_EQ(formatted(64, u"%.3e", 1234.5), u"1.234e+03");
    EXPECT_EQ(formatted(64, u"%g|%G", 0.0001, 1e20), u"0.0001|1E+20");
    EXPECT_EQ(formatted(64, u"%X %x %08X", 255u, 255u, 48879u), u"FF ff 0000BEEF");
    EXPECT_EQ(formatted(64, u"%d %i %u", -5, 7, 4294967295u), u"-5 7 4294967295");
    // The length modifiers decide how wide an argument is read. The middle number does not fit in
    // 32 bits, so a wrong width would show.
    EXPECT_EQ(formatted(64, u"%ld %lld %zu", -1L, -9000000000LL, (size_t)3), u"-1 -9000000000 3");
    EXPECT_EQ(formatted(64, u"%5d|%-5d|%+d", 42, 42, 42), u"   42|42   |+42");
    // Each star takes an int ahead of the value: width 4 for the 7, then precision 2 for 3.14159.
    EXPECT_EQ(formatted(64, u"%*d|%.*f", 4, 7, 2, 3.14159), u"   7|3.14");
    // No tie this time: the double nearest to 0.005 lies slightly above it and rounds up.
    EXPECT_EQ(formatted(64, u"%.2f", 0.005), u"0.01");
}

TEST(WideString, FormatWideStringsAndCharacters)
{
    // In these formats %s takes a wide string, and %S a narrow one.
    EXPECT_EQ(formatted(64, u"%s=%s", u"Рубль", u"1"), u"Рубль=1");
    // Width and precision count characters, not bytes: .2 keeps two Cyrillic letters.
    EXPECT_EQ(formatted(64, u"[%6s][%-6s][%.2s]", u"ab", u"ab", u"Ёжик"), u"[    ab][ab    ][Ёж]");
    EXPECT_EQ(formatted(64, u"%c%c", (int)u'Я', (int)u'!'), u"Я!");
    EXPECT_EQ(formatted(64, u"курс %.2f", 1.5), u"курс 1.50");  // literal text kept as it is
    EXPECT_EQ(formatted(64, u"%S", "narrow"), u"narrow");
    EXPECT_EQ(formatted(64, u"%s", (LPCWSTR) nullptr), u"(null)");
}

TEST(WideString, FormatOddConversionsAreWrittenAsTheyStand)
{
    EXPECT_EQ(formatted(64, u"100%"), u"100%");
    // An unknown conversion takes no argument, so the 5 is still there for %d.
    EXPECT_EQ(formatted(64, u"%q%d", 5), u"%q5");
    EXPECT_EQ(formatted(64, u"%n%d", 5), u"%n5");  // never writes through a pointer
}

TEST(WideString, FormatCutsAndReports)
{
    WCHAR buffer[4];
    // Four units hold three digits and the terminator. The cut text is usable, but the result is
    // -1 and not a length; 123 fits exactly and returns 3.
    EXPECT_EQ(wide_format(buffer, 4, u"%d", 12345), -1);
    EXPECT_EQ(std::u16string(buffer), u"123");
    EXPECT_EQ(wide_format(buffer, 4, u"%d", 123), 3);
    EXPECT_EQ(wide_format(buffer, 1, u"%s", u"x"), -1);
    EXPECT_EQ(buffer[0], 0);
    WCHAR big[1024];
    // wsprintfW is given no capacity, so the caller has to supply a buffer that is large enough.
    EXPECT_EQ(wsprintfW(big, u"%d-%s", 7, u"seven"), 7);
    EXPECT_EQ(std::u16string(big), u"7-seven");
}

// A locale with a decimal comma: an installed one, or one compiled for the
// test from the locale sources (Debian's locales package) into a folder of its own.
const char *decimal_comma_locale()
{
    // A successful setlocale also puts the locale in force for the whole process, so the caller
    // has to set it back.
    for (const char *name : {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name))
            return name;
    std::string folder = ::testing::TempDir() + "wide_string_locales";
    std::string command = "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" + folder +
                          "/de_DE.UTF-8' >/dev/null 2>&1";
    // A failed command, as when localedef is not installed, gives nullptr, and the test is then
    // skipped.
    if (std::system(command.c_str()) != 0)
        return nullptr;
    // Must come before the setlocale below, since the C library looks in LOCPATH for locales when
    // one is set.
    setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") ? "de_DE.UTF-8" : nullptr;
}

// The user's locale must never change a decimal point.
TEST(WideString, NumbersIgnoreTheUserLocale)
{
    const char *chosen = decimal_comma_locale();
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma, and none could be compiled";
    char c_library[16];
    std::snprintf(c_library, sizeof c_library, "%.2f", 1.5);
    // Shows that the C library really prints a comma now; without that, the checks below would
    // prove nothing.
    ASSERT_STREQ(c_library, "1,50") << "the locale " << chosen << " is not in force";
    EXPECT_EQ(formatted(64, u"%.2f", 1.5), u"1.50");
    EXPECT_EQ(wide_to_double(u"1.5", nullptr), 1.5);
    // The numeric locale is shared by the process, so the tests that follow need it back at "C".
    std::setlocale(LC_NUMERIC, "C");
}

struct ReadCase {
    LPCWSTR text;
    double value;
    size_t used;  // characters read
};

TEST(WideString, ToDoubleReadsDecimalFormsOnly)
{
    // clang-format off
    const ReadCase cases[] = {
        {u"12+",        12,     2},
        {u"  -1.5e3x",  -1500,  8},
        {u"1e",         1,      1},   // a dangling exponent is not read
        {u"1e+",        1,      1},
        {u"2E-2",       0.02,   4},
        {u".5",         0.5,    2},
        {u"5.",         5,      2},
        {u"1.2.3",      1.2,    3},
        {u".",          0,      0},
        {u"-",          0,      0},
        {u"",           0,      0},
        {u"ERROR",      0,      0},
        {u"inf",        0,      0},
        {u"nan",        0,      0},
        {u"0x1p3",      0,      1},   // no hexadecimal floating point
        {u"1e999",      INFINITY, 5},
        {u"+7",         7,      2},
    };
    // clang-format on
    for (const ReadCase &c : cases) {
        // Null at first, so the call must set it even when no number is read; it then points to
        // the start of the text and used is 0.
        LPCWSTR end = nullptr;
        double v = wide_to_double(c.text, &end);
        // Exact comparison is intended: the result must be the very double the compiler makes of
        // the literal, and infinity compares equal to itself.
        EXPECT_EQ(v, c.value);
        EXPECT_EQ((size_t)(end - c.text), c.used);
    }
    // 303 characters, with the only digit that counts at the end: cutting the text short would
    // give 0 instead of 1e-301.
    std::u16string long_text = u"0." + std::u16string(300, u'0') + u"1";
    EXPECT_EQ(wide_to_double(long_text.c_str(), nullptr), 1e-301);
}

TEST(WideString, ToHexReadsLikePercentX)
{
    // The used column includes leading spaces, sign and prefix. Digits beyond the eighth are read
    // as well, though they push the top ones out of the value.
    const struct {
        LPCWSTR text;
        uint32_t value;
        size_t used;
        // clang-format off
    } cases[] = {
        {u"FF",         255,        2},
        {u"ff+",        255,        2},
        {u"0x1A",       26,         4},
        {u"0X1a",       26,         4},
        {u"0x",         0,          1},   // the prefix without a digit: just the 0
        {u"x",          0,          0},
        {u" -1",        4294967295u, 3},  // negated modulo 2^32
        {u"123456789",  0x23456789u, 9},  // the low 32 bits
        {u"G",          0,          0},
        {u"",           0,          0},
    };
    // clang-format on
    for (const auto &c : cases) {
        LPCWSTR end = nullptr;
        EXPECT_EQ(wide_to_hex(c.text, &end), c.value);
        // Relies on the call above having set end, so the two checks must keep this order.
        EXPECT_EQ((size_t)(end - c.text), c.used);
    }
}

}  // namespace
