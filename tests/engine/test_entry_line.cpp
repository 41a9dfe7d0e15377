// Typing, backspace and the reading of the line in each representation.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine_driver.h"

namespace {

struct TypingCase {
    const char *keys;
    const char *line;
    double value;
    EntryState state;
};

TEST(EntryLine, TypingAndBackspaceInDecimal)
{
    // clang-format off
    const TypingCase cases[] = {
        {"",              "0",    0,      Fresh},
        {"5",             "5",    5,      Mantissa},   // the start "0" is replaced
        {"'e",            "0",    0,      Fresh},      // no exponent marker on a fresh line
        {"1 'e 'e",       "1e",   1,      Exponent},   // the second marker is refused
        {"1e5",           "1e5",  100000, Exponent},
        {"1e5 BS",        "1e",   1,      Exponent},   // a character after "e": state kept
        {"1e5 BS BS",     "1",    1,      Mantissa},
        {"12 'e BS",      "12",   12,     Mantissa},
        {"7 BS",          "0",    0,      Fresh},
        {"BS",            "0",    0,      Fresh},
        {"12 BS",         "1",    1,      Mantissa},
        {".",             "0.",   0,      Mantissa},
        {"3.5 .",         "3.5",  3.5,    Mantissa},   // a second point changes nothing
        {"1e5 .",         "1e5.", 1e5,    Mantissa},   // the point test looks at the whole line
        {"1 'e '-",       "1e-",  1,      Exponent},
        {"1 'e '- BS",    "1e",   1,      Fresh},      // "-" counts as an operator character
        {"1 / 0 Enter BS", "0",   0,      Fresh},      // "ERROR" is cleared by one backspace
        {"2 + 3 Enter .", "0.",   0,      Mantissa},
    };
    // clang-format on
    for (const TypingCase &c : cases) {
        SCOPED_TRACE(c.keys);
        reset_engine();
        press(c.keys);
        EXPECT_EQ(line(), c.line);
        EXPECT_EQ(calc_state.current_value, c.value);
        EXPECT_EQ(calc_state.entry_state, c.state);
    }
}

TEST(EntryLine, BackspaceOverAnOperatorWithdrawsIt)
{
    reset_engine();
    press("12 +");
    ASSERT_EQ(calc_state.operator_pending, 1);
    press("BS");
    EXPECT_EQ(line(), "12");
    EXPECT_EQ(calc_state.operator_pending, 0);
    EXPECT_EQ(calc_state.pending_operator, 0);
    EXPECT_EQ(calc_state.entry_state, Fresh);
    EXPECT_EQ(calc_state.stored_operand, 12);
    press("5 Enter");  // the next digit starts a new line; nothing is left to evaluate
    EXPECT_EQ(line(), "5");
}

TEST(EntryLine, BackspaceOnNonFiniteValueKeepsState)
{
    reset_engine();
    press("5");
    calc_state.current_value = INFINITY;
    wide_copy(calc_state.entry_line, entry_line_cells, u"ERROR");
    press("BS");
    EXPECT_EQ(line(), "0");
    EXPECT_EQ(calc_state.current_value, 0);
    EXPECT_EQ(calc_state.entry_state, Mantissa);
}

TEST(EntryLine, TypingStopsAtFortyCharacters)
{
    reset_engine();
    std::string digits(41, '1');
    press(digits.c_str());
    EXPECT_EQ(line(), std::string(40, '1'));

    reset_engine();
    press((std::string(39, '2') + " '&").c_str());
    EXPECT_EQ(line(), std::string(39, '2') + "&&");  // the pair goes in whole: 41 characters
    press("'3");
    EXPECT_EQ(line().size(), 41u);  // and nothing more
    press("BS");
    EXPECT_EQ(line(), std::string(39, '2'));  // one backspace takes both
}

// An operator on a full line is pending but not shown; the second operand
// must still be typeable, since a fresh line is replaced as a whole.
TEST(EntryLine, FreshFullLineIsReplacedByTyping)
{
    reset_engine();
    std::string forty(40, '1');
    press((forty + " +").c_str());
    EXPECT_EQ(line(), forty);
    EXPECT_EQ(calc_state.entry_state, Fresh);
    press("5");
    EXPECT_EQ(line(), "5");
    press("Enter");
    EXPECT_EQ(calc_state.current_value, std::stod(forty) + 5);
}

struct ParseCase {
    Representation rep;
    const char *keys;
    double value;
};

TEST(EntryLine, ParseByRepresentation)
{
    // clang-format off
    const ParseCase cases[] = {
        {Decimal, "12 +",           12},
        {Decimal, "1 'e",           1},
        {Decimal, "'ERROR",         0},
        {Decimal, "'inf",           0},       // no words for infinity
        {Decimal, "'0x1",           0},       // no hexadecimal floating point
        {Decimal, "1e400",          INFINITY},
        {DecimalExp, "2.5e '-3",     0.0025},
        {Hex, "FF",                 255},
        {Hex, "FFFFFFFF",           4294967295.0},
        {Hex, "123456789",          591751049},  // low 32 bits: 23456789
        {Hex, "'0x",                0},          // a prefix without digits reads as 0
        {Hex, "'0xA",               10},
        {Hex, "'-1",                4294967295.0},  // minus negates modulo 2^32
        {Hex, "'G",                 0},
        {Binary, "101",             5},
        {Binary, "101 '+",          10},          // any other character is a zero bit
        {Binary, "100000000000000000000000000000001", 1},  // only the last 32 count
        {Binary, "11111111111111111111111111111111", 4294967295.0},
    };
    // clang-format on
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.keys);
        reset_engine(c.rep);
        press(c.keys);
        EXPECT_EQ(calc_state.current_value, c.value);
    }
}

TEST(EntryLine, EmptyBinaryLineIsZeroAndUnknownRepresentationKeepsValue)
{
    reset_engine(Binary);
    calc_state.current_value = 9;
    calc_state.entry_line[0] = 0;
    parse_entry_line();
    EXPECT_EQ(calc_state.current_value, 0);

    reset_engine();
    options.representation = (Representation)7;
    calc_state.current_value = 9;
    parse_entry_line();
    EXPECT_EQ(calc_state.current_value, 9);
}

TEST(EntryLine, ReplaceLastCharKeepsState)
{
    reset_engine(Hex);
    press("1A");
    replace_last_char(u'B');
    EXPECT_EQ(line(), "1B");
    EXPECT_EQ(calc_state.current_value, 27);
    EXPECT_EQ(calc_state.entry_state, Mantissa);

    calc_state.entry_line[0] = 0;
    replace_last_char(u'C');  // an empty line stays empty
    EXPECT_EQ(line(), "");
}

}  // namespace
