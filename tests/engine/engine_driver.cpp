// Key-sequence driver of the engine tests.

#include "engine_driver.h"

#include <cstring>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/utf.h"

void reset_engine(Representation rep, AngleUnit unit, int precision)
{
    main_window = nullptr;
    calc_state = CalcState{{u'0'}, 0.0, 0.0, 0.0, 0, 0, Fresh, 0};
    default_options();
    // The overrides come after default_options(), which would otherwise undo them, and before the
    // format strings are built for these settings.
    options.representation = rep;
    options.angle_unit = unit;
    options.precision = precision;
    build_format_strings();
}

int operation_index(const char *name)
{
    for (int i = 0; i < operation_count; ++i) {
        const OperationRow &row = OperationTable[i];
        // The first matching row wins; an empty label is skipped and never compared.
        if (std::strcmp(row.name, name) == 0 || (*row.label && utf8_from_wide(row.label) == name) ||
            (row.own_label && utf8_from_wide(row.own_label) == name))
            return i;
    }
    return -1;
}

// A true result from run() is formatted into the line, and the next digit replaces it; on false,
// line and state stay as the operation left them.
static void run_operation(int index)
{
    if (OperationTable[index].run()) {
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
        // The table is searched before typing, so a lone "e" runs Euler's number and the exponent
        // marker needs "'e".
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
            // The failure is not fatal, so the remaining keys are still pressed.
            ADD_FAILURE() << "unknown key " << token;
        }
    }
}

std::string line() { return utf8_from_wide(calc_state.entry_line); }
