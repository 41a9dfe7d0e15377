// Not Windows calls: the tape of what was calculated, shown beside the phone
// screen in the desktop window's frame. The program hands it lines; a click on
// a line or on the tape's "clear" control comes back to the program as a
// message. On the phone there is no such frame; nothing a program could notice.
#pragma once

#include "platform/types.h"

// The lines the tape keeps, the oldest going first, and their length.
const int desktop_tape_most = 500;
const int desktop_tape_line_cells = 256;

// A line at the bottom of the tape (cut to desktop_tape_line_cells - 1 characters).
void add_desktop_tape_line(const WCHAR *line);
// Empties the tape.
void clear_desktop_tape();
// The label of the tape's "clear" control.
void set_desktop_tape_clear_label(const WCHAR *label);

// A click on a line comes to the main window as WM_TAPE_PICK, one on "clear"
// as WM_TAPE_CLEAR (platform/user/window.h).
