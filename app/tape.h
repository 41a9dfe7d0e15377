// The tape: a line of text for each calculation the engine reports, the last
// tape_line_limit of them kept, oldest first.
#pragma once

#include "platform/winapi.h"

const int tape_line_limit = 500;
const int tape_line_cells = 256;  // "a op b = r" of three 41-character lines fits

int tape_line_count();
// Line i (0 the oldest): "2 + 3 = 5", "sin 30° = 0.5", "100 USD → EUR = 90.42".
const WCHAR *tape_line(int i);
// The text its result showed on the display, for taking it back.
const WCHAR *tape_result(int i);
void clear_tape();
