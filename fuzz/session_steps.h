// How a session fuzz input reads: its first byte picks the representation the
// session starts in; then each byte is one step, some followed by bytes of
// their own. The seed writer builds real sessions in the same form.
#pragma once

#include <cstdint>

#include "res/resource_ids.h"

namespace session {

// Phone keys, the soft keys among them, by the key-script's words: in a dialog
// or a menu they are its keys.
const char *const keys[] = {
    "0", "1",    "2",  "3",     "4",    "5",     "6",    "7",    "8",     "9",     "*",
    "#", "left", "up", "right", "down", "enter", "talk", "back", "soft1", "soft2",
};
const unsigned key_count = sizeof keys / sizeof *keys;

// Every menu command of the main window but "Выход", which would end the session.
const unsigned commands[] = {
    IDM_ABOUT,
    IDM_FONT,
    IDM_PRECISION,
    IDM_SKIN,
    IDM_GROUPING,
    IDM_RADIAN,
    IDM_GRAD,
    IDM_DEGREE,
    IDM_DECIMAL,
    IDM_HEX,
    IDM_BINARY,
    IDM_DECIMAL_EXP,
    IDM_CURRENCY_1,
    IDM_CURRENCY_1 + 1,
    IDM_CURRENCY_1 + 2,
    IDM_CURRENCY_1 + 3,
    IDM_CURRENCY_1 + 4,
    IDM_CURRENCY_6,
    IDM_CHOOSE_CURRENCY,
    IDM_CURRENCIES,
    IDM_PI,
    IDM_E,
    IDM_CONSTANT_1,
    IDM_CONSTANT_1 + 1,
    IDM_CONSTANT_1 + 2,
    IDM_CONSTANT_1 + 3,
    IDM_CONSTANT_1 + 4,
    IDM_CONSTANT_6,
    IDM_CHOOSE_CONSTANT,
    IDM_CONSTANTS,
    IDM_PASTE,
    IDM_CONSTANT_FILES,
    IDM_FILES_THEN_CHOOSE,
    IDM_COPY,
};
const unsigned command_count = sizeof commands / sizeof *commands;

// A step byte b: b < key_count a key; then a command; then the three steps
// that read more bytes.
const unsigned first_command = key_count;
const unsigned wait_step = key_count + command_count;  // next byte: tens of milliseconds
const unsigned text_step = wait_step + 1;              // next byte n, then n bytes typed
const unsigned clipboard_step = wait_step + 2;         // next byte n, then n bytes on the clipboard
const unsigned step_count = wait_step + 3;             // a byte past these is taken modulo
const unsigned longest_text = 32;                      // bytes of one text or clipboard step

// A typed or copied byte as a character: ASCII as itself, the rest Cyrillic.
inline char16_t text_char(uint8_t b)
{
    return b < 0x80 ? char16_t(b) : char16_t(0x0410 + (b & 0x3F));
}

}  // namespace session
