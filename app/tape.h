// The tape: a line of text for each calculation the engine reports, the last
// tape_line_limit of them kept, oldest first, and shown in the desktop
// frame's tape (platform/shell/frame_tape.h), which keeps as many.
#pragma once

#include "platform/winapi.h"

const int tape_line_limit = desktop_tape_most;
// "a op b = r" of three 41-character lines fits
const int tape_line_cells = desktop_tape_line_cells;

int tape_line_count();
// Line i (0 the oldest): "2 + 3 = 5", "sin 30° = 0.5", "100 USD → EUR = 90.42".
const WCHAR *tape_line(int i);
// The text its result showed on the display, for taking it back.
const WCHAR *tape_result(int i);
// A line as a calculation left it, at the bottom (the lines kept from the last run).
void add_tape_line(const WCHAR *text, const WCHAR *result);
// Empties the tape, the frame's too, and the kept lines.
void clear_tape();
// The result of line i onto the display, as a paste of it would (WM_TAPE_PICK).
int take_tape_result(int i);
