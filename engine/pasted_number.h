// A number pasted from another program, read as a person would write it:
// digit groups apart (1 000, 1 234,56, 1,234.5), the decimal comma, a
// "0x" hexadecimal. The result is a line the representation's parser reads.
#pragma once

#include "engine/calc_state.h"
#include "settings/options.h"

enum PasteReading : int {
    PastedNumber = 0,    // out holds the number
    PastedNoNumber = 1,  // the text does not start with a number
    PastedTooLong = 2,   // the number is longer than the entry line
};

// Reads length characters of text (not zero-terminated); out gets the
// number, zero-terminated, only when the answer is PastedNumber.
PasteReading read_pasted_number(const WCHAR *text, size_t length, Representation representation,
                                EntryLine out);

// What the status line says of a refused paste.
const WCHAR *paste_refusal_text(PasteReading reading);
