// Operators with a pending operand: chaining, replacement, repeat, the twelve
// operators and their integer rules.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine_driver.h"

namespace {

struct Case {
    const char *keys;
    const char *line;
    double value;
};

TEST(Pending, WorkedSequences)
{
    // clang-format off
    const Case cases[] = {
        {"2 +",                 "2+",  2},
        {"2 + 3",               "3",   3},
        {"2 + 3 Enter",         "5",   5},
        {"2 + 3 Enter Enter",   "7",   7},   // A is still 2
        {"2 + 3 *",             "5*",  5},
        {"2 + 3 * 4 Enter",     "20",  20},  // left to right, no precedence
        {"2 + *",               "2*",  2},   // replaced without evaluation
        {"2 + * 4 Enter",       "8",   8},
        {"3 root 8 Enter",      "2",   2},
        {"10 - 4 - 1 Enter",    "5",   5},
        {"2 xʸ 10 Enter",       "1024", 1024},
        {"Enter",               "0",   0},   // nothing ever pending
        {"2 + 3 C Enter",       "0",   0},
        {"1 / 0 Enter",         "ERROR", INFINITY},
        {"0 root",              "0",   0},   // a zeroth root is refused as a whole
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        reset_engine();
        press(c.keys);
        EXPECT_EQ(line(), c.line);
        EXPECT_EQ(calc_state.current_value, c.value);
    }
}

struct OperatorCase {
    const char *op;
    double a;
    double b;
    double result;
};

TEST(Pending, TwelveOperators)
{
    // clang-format off
    const OperatorCase cases[] = {
        {"+",    7, 2, 9},
        {"-",    7, 2, 5},
        {"/",    7, 2, 3.5},
        {"*",    7, 2, 14},
        {"xʸ",   7, 2, 49},
        {"or",   7, 2, 7},
        {"and",  7, 2, 2},
        {"xor",  7, 2, 5},
        {"mod",  7, 2, 1},
        {"shl",  7, 2, 28},
        {"shr",  7, 2, 1},
        {"root", 7, 2, 1.1040895136738123},  // 2^(1/7)
        {"mod",  -7, 2, -1},                 // the remainder has the sign of A
        {"mod",  7, -2, 1},
        {"mod",  -2147483648.0, -1, 0},
        {"shl",  1, 31, -2147483648.0},
        {"shl",  1, 32, 0},
        {"shl",  1, 257, 2},                 // only the low 8 bits of the count
        {"shl",  1, -255, 2},
        {"shr",  -8, 40, -1},
        {"shr",  8, 40, 0},
        {"shr",  -8, 1, -4},                 // arithmetic shift
        {"and",  7.9, 3.2, 3},               // both truncated first
        {"or",   4294967295.0, 0, -1},       // wrapped to 32 bits
        {"xor",  -1, 1e20, -1661992961},
    };
    // clang-format on
    for (const OperatorCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.op << " " << c.b);
        reset_engine();
        calc_state.current_value = c.a;
        press(c.op);
        calc_state.current_value = c.b;  // as if typed
        calc_state.entry_line[0] = u'1';
        calc_state.entry_line[1] = 0;
        calc_state.entry_state = Mantissa;
        press("Enter");
        EXPECT_EQ(calc_state.current_value, c.result);
    }
}

TEST(Pending, ModuloByZeroIsError)
{
    reset_engine();
    press("7 mod 0 Enter");
    EXPECT_TRUE(std::isnan(calc_state.current_value));
    EXPECT_EQ(line(), "ERROR");
}

TEST(Pending, EvaluateKeepsOperatorForRepeatAndLeavesOperand)
{
    reset_engine();
    press("2 * 3 Enter");
    EXPECT_EQ(calc_state.pending_operator, u'*');
    EXPECT_EQ(calc_state.operator_pending, 0);
    EXPECT_EQ(calc_state.stored_operand, 2);
    EXPECT_EQ(calc_state.entry_state, Fresh);

    reset_engine();
    calc_state.pending_operator = u'?';  // not an operator: forgotten, nothing else changes
    calc_state.operator_pending = 1;
    EXPECT_EQ(evaluate_pending(), 0);
    EXPECT_EQ(calc_state.pending_operator, 0);
    EXPECT_EQ(calc_state.operator_pending, 0);
    EXPECT_EQ(line(), "0");
}

TEST(Pending, AndIsStoredAsPairAndReplacedWhole)
{
    reset_engine();
    press("7 and");
    EXPECT_EQ(line(), "7&&");
    press("and");
    EXPECT_EQ(line(), "7&&");  // still one shown "&"
    press("+");
    EXPECT_EQ(line(), "7+");
    press("and");
    EXPECT_EQ(line(), "7&&");
    press("3 Enter");
    EXPECT_EQ(calc_state.current_value, 3);
}

TEST(Pending, OperatorKeyClearsLayer)
{
    reset_engine();
    calc_state.keypad_layer = 3;
    operator_key(u'+');
    EXPECT_EQ(calc_state.keypad_layer, 0);
    calc_state.keypad_layer = 2;
    calc_state.current_value = 0;
    operator_key(root_operator);  // refused, yet the layer is cleared
    EXPECT_EQ(calc_state.keypad_layer, 0);
}

TEST(Pending, BinaryLineCountsOperatorAsZeroBit)
{
    reset_engine(Binary);
    press("101 +");
    EXPECT_EQ(line(), "101+");
    EXPECT_EQ(calc_state.stored_operand, 5);
    EXPECT_EQ(calc_state.current_value, 10);
    press("and");
    EXPECT_EQ(line(), "101&&");
    press("11 Enter");
    EXPECT_EQ(calc_state.current_value, 1);  // 5 AND 3
    EXPECT_EQ(line(), "1");
}

TEST(Pending, OperatorOnErrorStoresNonFiniteOperand)
{
    reset_engine();
    press("1 / 0 Enter +");
    EXPECT_EQ(line(), "ERROR+");
    EXPECT_TRUE(std::isinf(calc_state.stored_operand));
    EXPECT_EQ(calc_state.current_value, 0);  // the text reads as 0
}

TEST(Pending, OperatorOnFullLineIsPendingButNotShown)
{
    reset_engine();
    std::string forty(40, '9');
    press((forty + " -").c_str());
    EXPECT_EQ(line(), forty);
    EXPECT_EQ(calc_state.operator_pending, 1);
    EXPECT_EQ(calc_state.pending_operator, u'-');
}

// A 41-character line ending in an operator (a paste can leave one) has no
// room for "&&": the replacement must stay inside the line.
TEST(Pending, ReplacementNeverWritesPastTheLine)
{
    reset_engine();
    std::u16string text(40, u'1');
    text += u'+';
    wide_copy(calc_state.entry_line, entry_line_cells, text.c_str());
    calc_state.operator_pending = 1;
    calc_state.pending_operator = u'+';
    calc_state.current_value = 1;
    operator_key(u'&');
    EXPECT_EQ(calc_state.pending_operator, u'&');
    EXPECT_LE(wide_length(calc_state.entry_line), (size_t)entry_line_cells - 1);
    operator_key(u'-');
    EXPECT_EQ(line(), std::string(40, '1') + "-");
}

}  // namespace
