// The tape: the line each calculation leaves, as the display showed its values.

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/tape.h"
#include "platform/utf.h"

namespace {

std::vector<std::string> tape_lines()
{
    std::vector<std::string> lines;
    for (int i = 0; i < tape_line_count(); ++i)
        lines.push_back(utf8_from_wide(tape_line(i)));
    return lines;
}

class TapeTest : public AppTest {};

struct Case {
    const char *keys;
    std::vector<std::string> lines;
};

// Built-in key map: right 1 +, right 4 -, right * ×, right # %; up 3 1/x, up 6 x!,
// up 7 π, up # degrees; down 1 sin, down 2 asin; left 7 square root.
const Case cases[] = {
    {"2 right 1 3 enter", {"2 + 3 = 5"}},
    {"2 right 1 3 enter enter", {"2 + 3 = 5", "2 + 5 = 7"}},       // the operand is kept
    {"2 right 1 3 right * 4 enter", {"2 + 3 = 5", "5 * 4 = 20"}},  // chained left to right
    {"2 right 1 right *", {}},  // a second operator replaces the first: nothing calculated
    {"up # 3 0 down 1", {"sin 30\u00B0 = 0.5"}},
    {"up # 1 down 2", {"asin 1 = 90\u00B0"}},
    {"5 up 6", {"5! = 120"}},
    {"0 up 3", {"1/0 = ERROR"}},
    {"9 left 7 right 1 1 enter", {"\u221A9 = 3", "3 + 1 = 4"}},
    {"2 0 0 right 1 1 0 right #", {"200 \u00D7 10% = 20"}},
    {"up 7", {"\u03C0 = 3.141593"}},
    {"cmd=IDM_HEX 1 0 right 1 6 enter", {"10 + 6 = 16"}},
    {"1 right 7 3 enter", {"1 / 3 = 0.333333"}},
    {"up 4 5", {}},  // the sign and a digit calculate nothing
};

TEST_F(TapeTest, EachCalculationLeavesTheLineTheDisplayShowed)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(play_afresh(c.keys).completed);
        EXPECT_EQ(tape_lines(), c.lines);
    }
}

TEST_F(TapeTest, KeepsTheLastLinesOnly)
{
    std::string keys = "1";
    for (int i = 0; i < tape_line_limit + 3; ++i)
        keys += " right 1 1 enter";
    ASSERT_TRUE(play_afresh(keys).completed);
    ASSERT_EQ(tape_line_count(), tape_line_limit);
    EXPECT_EQ(utf8_from_wide(tape_line(0)), "4 + 1 = 5");
    EXPECT_EQ(utf8_from_wide(tape_line(tape_line_limit - 1)), "503 + 1 = 504");
    EXPECT_EQ(utf8_from_wide(tape_result(tape_line_limit - 1)), "504");
}

}  // namespace

namespace {

// Constants and conversions from the list files, each with its names.
TEST_F(TapeTest, ConstantsAndConversionsNameWhatWasTaken)
{
    const struct {
        const char *keys;
        const char *line;
    } rows[] = {
        {"1 0 cmd=IDM_CURRENCY_3", "10 BBB \u2192 AAA = 285.00"},
        {"cmd=IDM_CONSTANT_1", "AAA = 1"},
        {"cmd=IDM_HEX cmd=IDM_CONSTANT_2", "BBB = 1C"},
        {"cmd=IDM_PI", "\u03C0 = 3.141593"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.keys);
        SetUp();
        write_program_file("currency.txt", "1,2,3\nAAA=1\nBBB=28.5\nCCC=34.2\n");
        write_program_file("constant.txt", "1,2,3\nAAA=1\nBBB=28.5\nCCC=34.2\n");
        ASSERT_TRUE(play(r.keys).completed);
        ASSERT_EQ(tape_line_count(), 1);
        EXPECT_EQ(utf8_from_wide(tape_line(0)), r.line);
    }
}

}  // namespace
