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
//   'text     every character after the quote through entry_key ("'C", "'&")
//   BS        backspace
//   Enter     what the action key does
//   a name    an operation of the table, run as the dispatcher runs it:
//             + - * / % 1/x x^y root x2 x3 sqrt cbrt +/- int F-E rd gr deg C CE
//             M+ M- M* M/ MS MC MR 2^x 10^x e^x log lg ln sin cos tg ctg asin
//             acos atg actg sinh cosh tgh ctgh abs x! pi euler or and xor mod
//             not shl shr Dec Hex Bin
void press(const char *keys);

// Index of a named operation, -1 when there is none.
int operation_index(const char *name);

// The entry line as UTF-8.
std::string line();
