// The calculator's state: the entry line, the values and the pending operator.
#pragma once

#include "platform/winapi.h"

enum EntryState : int { Fresh = 0, Mantissa = 1, Exponent = 2 };

const int entry_line_cells = 42;    // capacity including the terminating 0
const int entry_typing_limit = 40;  // typing appends only while the line is shorter than this
typedef WCHAR EntryLine[entry_line_cells];

struct CalcState {
    EntryLine entry_line;    // what is typed and what is shown; "&" is stored as "&&"
    double current_value;    // B: the value of the line or the last result
    double stored_operand;   // A: first operand of the pending operator
    double memory_value;     // the memory register
    WCHAR pending_operator;  // one of operator_chars, or 0
    int operator_pending;    // 1 from an operator key until it is evaluated or withdrawn
    EntryState entry_state;
    int keypad_layer;  // 0 none, 1 Left, 2 Up, 3 Right, 4 Down
};

extern CalcState calc_state;

// The characters an operator key appends: "+-/*^|&xm<>" and U+221A.
extern const WCHAR operator_chars[13];
const WCHAR root_operator = u'\u221A';

int is_operator_char(WCHAR c);
