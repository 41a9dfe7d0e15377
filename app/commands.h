// The WM_COMMAND handling of the main menu, and of the commands that keypad
// operations post to the main window.
#pragma once

#include "platform/winapi.h"

// 1 when the command is the main menu's; 0 sends it to default processing.
int run_command(WPARAM id);
// Puts or takes the check mark of "Разд. группы".
void check_grouping_item(int checked);
