// The operation table: one-operand functions, memory, clear keys, sign change,
// representation switches, and the built-in key map.

#include <cmath>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine_driver.h"

namespace {

struct Case {
    const char *keys;
    const char *line;
    double value;
};

void run_cases(const Case *cases, size_t count, Representation rep = Decimal)
{
    for (size_t i = 0; i < count; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.keys);
        reset_engine(rep);
        press(c.keys);
        EXPECT_EQ(line(), c.line);
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(calc_state.current_value));
        } else {
            EXPECT_EQ(calc_state.current_value, c.value);
        }
    }
}

TEST(Operations, Functions)
{
    // clang-format off
    const Case cases[] = {
        {"5 x!",       "120",   120},
        {"0 x!",       "1",     1},
        {"1 x!",       "1",     1},
        {"3.7 x!",     "6",     6},
        {"3 ± x!",     "-3",    -3},     // a negative argument gives its integer part
        {"171 x!",     "ERROR", INFINITY},
        {"1e9 x!",     "ERROR", INFINITY},  // stops once infinite
        {"170 x!",     "7.257416e+306", 7.257415615308004e+306},  // n (n-1) ... 2 in that order
        {"1e308 x!",   "ERROR", INFINITY},  // not 0! of its 32-bit cut
        {"4294967298 x!", "ERROR", INFINITY},  // its 32-bit cut would be 2
        {"10000000000 ± x!", "-10000000000", -1e10},
        {"170.9 x!",   "7.257416e+306", 7.257415615308004e+306},
        {"200 + 10 %", "20",    20},
        {"200 + 10 % Enter", "220", 220},
        {"10 %",       "0",     0},      // A starts at 0
        {"0 1/x",      "ERROR", INFINITY},
        {"4 1/x",      "0.25",  0.25},
        {"27 cbrt",    "3",     3},
        {"8 ± cbrt",   "ERROR", NAN},    // a power, not a true cube root
        {"8 log",      "3",     3},
        {"100 lg",     "2",     2},
        {"0 ln",       "ERROR", -INFINITY},
        {"2 ± sqrt",   "ERROR", NAN},
        {"3 x²",       "9",     9},
        {"3 x³",       "27",    27},
        {"10 2ˣ",      "1024",  1024},
        {"3 10ˣ",      "1000",  1000},
        {"1 eˣ",       "2.718282", 2.718281828459045},
        {"2.7 ± int",  "-2",    -2},
        {"1e10 int",   "10000000000", 1e10},  // not 1410065408, its 32-bit cut
        {"12345678901.7 ± int", "-12345678901", -12345678901.0},
        {"1e300 int",  "1.000000e+300", 1e300},
        {"5 ± abs",    "5",     5},
        {"pi",         "3.141593", 3.141592653589793},
        {"e",          "2.718282", 2.718281828459045},
    };
    // clang-format on
    run_cases(cases, sizeof cases / sizeof *cases);
}

TEST(Operations, Memory)
{
    // clang-format off
    const Case cases[] = {
        {"5 MS 3 M+ MR",     "8",   8},
        {"5 MS 3 M+ C MR",   "8",   8},   // clear all leaves the memory
        {"5 MS MC MR",       "0",   0},
        {"10 MS 4 M- MR",    "6",   6},   // memory - B
        {"10 MS 4 M/ MR",    "2.5", 2.5}, // memory / B
        {"10 MS 4 M* MR",    "40",  40},
        {"2 + 3 M+",         "5",   5},   // the pending + is carried out first
        {"2 + 3 M+ MR",      "5",   5},
        {"2 + 3 MR Enter",   "2",   2},   // MR does not evaluate: 2 + 0
    };
    // clang-format on
    run_cases(cases, sizeof cases / sizeof *cases);

    reset_engine();
    press("2 + 3 M+");
    EXPECT_EQ(calc_state.memory_value, 5);
    EXPECT_EQ(calc_state.entry_state, Fresh);
    EXPECT_EQ(calc_state.operator_pending, 0);
}

TEST(Operations, ClearKeys)
{
    // clang-format off
    const Case cases[] = {
        {"2 + 5 CE 3 Enter", "5", 5},  // CE keeps the pending +
        {"2 + 5 C 3 Enter",  "3", 3},
        {"12 CE 4",          "4", 4},
    };
    // clang-format on
    run_cases(cases, sizeof cases / sizeof *cases);

    reset_engine();
    press("7 MS 2 + 5 C");
    EXPECT_EQ(calc_state.stored_operand, 0);
    EXPECT_EQ(calc_state.pending_operator, 0);
    EXPECT_EQ(calc_state.operator_pending, 0);
    EXPECT_EQ(calc_state.memory_value, 7);
    EXPECT_EQ(calc_state.entry_state, Fresh);
}

TEST(Operations, ChangeSign)
{
    // clang-format off
    const Case cases[] = {
        {"12 ±",                 "-12",  -12},
        {"12 ± 5",               "-125", -125},  // typing goes on
        {"1e5 ±",                "1e-5", 1e-5},
        {"1e5 ± ±",              "1e+5", 1e5},
        {"1e5 ± ± ±",            "1e-5", 1e-5},
        {"1 'e ±",               "1e-",  1},
        {"1 'e ± 3",             "1e-3", 0.001},
        {"2 + 3 Enter ±",        "-5",   -5},
        {"12 e5 ±",              "12e-5", 12e-5},
    };
    // clang-format on
    run_cases(cases, sizeof cases / sizeof *cases);

    reset_engine();
    press("12 ±");
    EXPECT_EQ(calc_state.entry_state, Mantissa);
}

TEST(Operations, ChangeSignInExponentWithoutMarkerNegatesOnly)
{
    reset_engine();
    press("5");
    calc_state.entry_state = Exponent;  // state and line can disagree after a paste
    press("±");
    EXPECT_EQ(line(), "5");
    EXPECT_EQ(calc_state.current_value, -5);
}

TEST(Operations, ChangeSignInsertReachesFortyOneCharacters)
{
    reset_engine();
    std::string typed = "1e" + std::string(38, '0');
    press(typed.c_str());
    press("±");
    EXPECT_EQ(line(), "1e-" + std::string(38, '0'));
    EXPECT_EQ(line().size(), 41u);
    press("± ±");
    EXPECT_EQ(line().size(), 41u);
}

TEST(Operations, Representations)
{
    // clang-format off
    const Case cases[] = {
        {"255 hex",       "FF",       255},
        {"5 bin",         "101",      5},
        {"0 not bin",     "11111111111111111111111111111111", -1},
        {"1.5 F-E",       "1.500000e+00", 1.5},
        {"1.5 F-E F-E",   "1.5",      1.5},
    };
    // clang-format on
    run_cases(cases, sizeof cases / sizeof *cases);

    reset_engine();
    press("255 hex");
    EXPECT_EQ(options.representation, Hex);
    EXPECT_EQ(calc_state.entry_state, Fresh);

    reset_engine(Hex);
    press("FF");
    calc_state.current_value = 4095;
    press("F-E");  // Hex stays, the line is reformatted
    EXPECT_EQ(options.representation, Hex);
    EXPECT_EQ(line(), "FFF");

    reset_engine(Binary);
    press("0 not");
    EXPECT_EQ(line(), "11111111111111111111111111111111");
    press("dec");
    EXPECT_EQ(line(), "-1");
}

TEST(Operations, ConstantsAreBitExact)
{
    const struct {
        const char *keys;
        uint64_t bits;
    } cases[] = {
        {"pi", 0x400921FB54442D18ull},     {"e", 0x4005BF0A8B145769ull},
        {"1 eˣ", 0x4005BF0A8B145769ull},   {"1 cbrt", 0x3FF0000000000000ull},
        {"2 cbrt", 0x3FF428A2F98D728Bull},  // pow(2, 0.3333333333333333)
    };
    for (const auto &c : cases) {
        reset_engine();
        press(c.keys);
        uint64_t bits;
        std::memcpy(&bits, &calc_state.current_value, sizeof bits);
        EXPECT_EQ(bits, c.bits) << c.keys;
    }
}

// Every index runs from awkward states without failing; the posting ones need
// no window to find.
TEST(Operations, EveryIndexRunsFromAnyState)
{
    const char *starts[] = {"", "1 / 0 Enter", "7 and", "1e", "0"};
    for (const char *start : starts) {
        for (Representation rep : {Decimal, Hex, Binary, DecimalExp}) {
            for (int i = 0; i < operation_count; ++i) {
                reset_engine(rep, Degree);
                press(start);
                OperationTable[i].run();
                EXPECT_LE(wide_length(calc_state.entry_line), (size_t)entry_line_cells - 1);
            }
        }
    }
}

// A key-map text names an operation by its word and a keypad picture shows its
// label: two rows sharing either would make one of them unreachable or unreadable.
TEST(Operations, EachRowHasItsOwnNameAndLabel)
{
    std::set<std::string> names, labels;
    for (int i = 0; i < operation_count; ++i) {
        const OperationRow &row = OperationTable[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.index, i);
        std::string name = row.name;
        EXPECT_EQ(name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ "), std::string::npos);
        EXPECT_TRUE(names.insert(name).second);
        EXPECT_NE(*row.label == 0, row.own_label == nullptr);  // exactly one of the two
        reset_engine();
        wide_copy(calc_state.entry_line, entry_line_cells, *row.label ? row.label : row.own_label);
        EXPECT_TRUE(labels.insert(line()).second) << line();
        EXPECT_EQ(operation_index(row.name), i);
        EXPECT_EQ(operation_index(line().c_str()), i);
    }
}

TEST(KeyMap, BuiltInLayersAndLabels)
{
    const char *layers[key_map_layers] = {
        "ln log lg eˣ 2ˣ 10ˣ √x ∛x ˣ√y x² x³ xʸ",
        "C CE 1/x ± F-E x! π e abs rd gr deg",
        "+ M+ MC - M- MS / M/ MR * M* %",
        "sin asin sinh cos acos cosh tg atg tgh ctg actg ctgh",
    };
    for (int layer = 0; layer < key_map_layers; ++layer) {
        std::istringstream labels(layers[layer]);
        for (int key = 0; key < key_map_keys; ++key) {
            std::string expected;
            labels >> expected;
            BYTE op = builtin_key_map[layer * key_map_keys + key];
            ASSERT_LT(op, operation_count);
            reset_engine();
            wide_copy(calc_state.entry_line, entry_line_cells, OperationTable[op].label);
            EXPECT_EQ(line(), expected) << "layer " << layer + 1 << " key " << key;
        }
    }
    // the bytes a skin file of the built-in key map holds, layer by layer
    const BYTE stored[key_map_size] = {
        0x20, 0x1E, 0x1F, 0x1D, 0x1B, 0x1C, 0x0A, 0x0B, 0x07, 0x08, 0x09, 0x06,
        0x12, 0x13, 0x05, 0x0C, 0x0E, 0x2E, 0x2F, 0x30, 0x2D, 0x0F, 0x10, 0x11,
        0x00, 0x14, 0x19, 0x01, 0x15, 0x18, 0x03, 0x17, 0x1A, 0x02, 0x16, 0x04,
        0x21, 0x25, 0x29, 0x22, 0x26, 0x2A, 0x23, 0x27, 0x2B, 0x24, 0x28, 0x2C,
    };
    EXPECT_EQ(std::memcmp(builtin_key_map, stored, sizeof stored), 0);
}

}  // namespace
