// The 75 keypad operations, by the index a key map byte gives.
#pragma once

#include "platform/winapi.h"

// Nonzero: the result is in current_value; the caller formats it and sets Fresh.
// 0: the line is already up to date.
typedef int (*Operation)();

const int operation_count = 75;
extern const Operation OperationTable[operation_count];

// The doubles nearest to pi and e: the keypad's operations and the menu's
// commands put exactly these on the display.
const double pi_value = 3.141592653589793;
const double e_value = 2.718281828459045;

// Posts WM_COMMAND id to the calculator's main window, if it exists yet.
void post_main_command(UINT id);
