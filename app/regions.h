// The three parts of the main window that handlers invalidate: the display
// above keypad_top, the keypad from keypad_top + 1 down, and the whole window.
#pragma once

#include "platform/winapi.h"

// The main window's client rectangle, taken again on every message it receives.
extern RECT client_rect;

void invalidate_display_region();
void invalidate_keypad_region();
void invalidate_whole_window();
