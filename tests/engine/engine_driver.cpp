// Key-sequence driver of the engine tests.

#include "engine_driver.h"

#include <cstring>
#include <sstream>

#include <gtest/gtest.h>

// clang-format off
static const char *const operation_names[operation_count] = {
    "+", "-", "*", "/", "%", "1/x", "x^y", "root",                //  0 -  7
    "x2", "x3", "sqrt", "cbrt", "+/-", "int", "F-E", "rd",        //  8 - 15
    "gr", "deg", "C", "CE", "M+", "M-", "M*", "M/",               // 16 - 23
    "MS", "MC", "MR", "2^x", "10^x", "e^x", "log", "lg",          // 24 - 31
    "ln", "sin", "cos", "tg", "ctg", "asin", "acos", "atg",       // 32 - 39
    "actg", "sinh", "cosh", "tgh", "ctgh", "abs", "x!", "pi",     // 40 - 47
    "euler", "or", "and", "xor", "mod", "not", "shl", "shr",      // 48 - 55
    "Dec", "Hex", "Bin", "cur1", "cur2", "cur3", "cur4", "cur5",  // 56 - 63
    "cur6", "curdlg", "const1", "const2", "const3", "const4", "const5", "const6",  // 64 - 71
    "constdlg", "constfiles", "constfileschoose",                 // 72 - 74
};
// clang-format on

void reset_engine(Representation rep, AngleUnit unit, int precision)
{
    main_window = nullptr;
    calc_state = CalcState{{u'0'}, 0.0, 0.0, 0.0, 0, 0, Fresh, 0};
    default_options();
    options.representation = rep;
    options.angle_unit = unit;
    options.precision = precision;
    build_format_strings();
}

int operation_index(const char *name)
{
    for (int i = 0; i < operation_count; ++i) {
        if (std::strcmp(operation_names[i], name) == 0)
            return i;
    }
    return -1;
}

static void run_operation(int index)
{
    if (OperationTable[index]()) {
        format_value(calc_state.current_value);
        calc_state.entry_state = Fresh;
    }
    calc_state.keypad_layer = 0;
}

static void type(const std::string &token)
{
    for (char c : token) {
        if (c == '.')
            decimal_point_key();
        else
            entry_key((WCHAR)c);
    }
}

void press(const char *keys)
{
    std::istringstream in(keys);
    std::string token;
    while (in >> token) {
        int index = operation_index(token.c_str());
        if (token == "BS") {
            entry_key(8);
        } else if (token == "Enter") {
            if (evaluate_pending()) {
                calc_state.keypad_layer = 0;
                calc_state.entry_state = Fresh;
            }
        } else if (index >= 0) {
            run_operation(index);
        } else if (token[0] == '\'') {
            for (size_t i = 1; i < token.size(); ++i)
                entry_key((WCHAR)token[i]);
        } else if (token.find_first_not_of("0123456789.eABCDEF") == std::string::npos) {
            type(token);
        } else {
            ADD_FAILURE() << "unknown key " << token;
        }
    }
}

std::string line()
{
    std::string out;
    for (const WCHAR *p = calc_state.entry_line; *p; ++p) {
        char32_t c = *p;
        if (c < 0x80) {
            out += (char)c;
        } else if (c < 0x800) {
            out += (char)(0xC0 | c >> 6);
            out += (char)(0x80 | (c & 0x3F));
        } else {
            out += (char)(0xE0 | c >> 12);
            out += (char)(0x80 | (c >> 6 & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        }
    }
    return out;
}
