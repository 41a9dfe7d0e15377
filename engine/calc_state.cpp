// The one calculator state of the process, as it is when the program starts.

#include "engine/calc_state.h"

static const CalcState calc_state_start = {
    {u'0'},  // entry_line "0"
    0.0,     // current_value
    0.0,     // stored_operand
    0.0,     // memory_value
    0,       // pending_operator: none
    0,       // operator_pending
    Fresh,   // entry_state
    0,       // keypad_layer: none
};

CalcState calc_state = calc_state_start;

static void reset_calc_state() { calc_state = calc_state_start; }
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_calc_state);

const WCHAR operator_chars[13] = u"+-/*^|&xm<>\u221A";

int is_operator_char(WCHAR c)
{
    if (c == 0)
        return 0;
    for (const WCHAR *p = operator_chars; *p; ++p) {
        if (*p == c)
            return 1;
    }
    return 0;
}
