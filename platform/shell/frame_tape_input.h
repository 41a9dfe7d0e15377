// What the shell's input filter asks of the frame's tape (frame_tape.cpp).
#pragma once

#include "platform/host_input.h"

// Sees each input before it becomes a message: a click on a line selects it,
// Ctrl+C copies the selected line (the keys go no further), any other key or
// press ends the selection, a click on "clear" empties the tape. True when
// the input was used up.
bool tape_filter_input(const HostInput &input);
