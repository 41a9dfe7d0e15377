// Drives the engine the way the keypad does, from readable key sequences, so
// the tests read as tables of keys and expected lines.
#pragma once

#include <string>

#include "engine/engine.h"

// Start state of a run: the line "0", nothing pending, memory 0, and the given
// settings with their format strings.
void reset_engine(Representation rep = Decimal, AngleUnit unit = Radian, int precision = 6);

// Space-separated keys:
//   typed     "12", "1.5", "1e5", "FF" (digits, '.', 'e', A-F; '.' is the point key)
//   'text     every character after the quote through entry_key ("'e", "'&")
//   BS        backspace
//   Enter     what the action key does
//   an operation of the table by its name or its label, run as the dispatcher
//             runs it: "add" or "+", "sign" or "±", "hex", "x!", "e" (Euler's number)
void press(const char *keys);

// Index of an operation by its name or label, -1 when there is none.
int operation_index(const char *name);

// The entry line as UTF-8.
std::string line();
