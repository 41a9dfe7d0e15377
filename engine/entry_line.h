// Typing into the entry line and reading it back into the current value.
#pragma once

#include "platform/winapi.h"

// current_value from the line, read in the representation in force.
void parse_entry_line();
// Appends ch under the typing rules; ch 8 is backspace.
void entry_key(WCHAR ch);
// Overwrites the last character (the letter cycle of the # key in Hex).
void replace_last_char(WCHAR ch);
// The decimal point: "0." on a fresh line, nothing when the line has a point.
void decimal_point_key();
