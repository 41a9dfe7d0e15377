// The 75 keypad operations, by the index a key map byte gives.
#pragma once

#include "platform/winapi.h"

// Nonzero: the result is in current_value; the caller formats it and sets Fresh.
// 0: the line is already up to date.
typedef int (*Operation)();

const int operation_count = 75;
extern const Operation OperationTable[operation_count];

// Posts WM_COMMAND id to the running calculator's main window, if there is one.
void post_main_command(UINT id);
