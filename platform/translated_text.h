// The program's texts in the user's language, for the program and for hosts
// that draw texts of their own (the drawn keypad's legend); the catalogues
// behind it are platform/kernel/catalogue.h.
#pragma once

#include "platform/types.h"

// A text the program shows, in the user's language: the catalogue's text when
// the chosen catalogue has one, else source itself. The language is the first
// of the host's list (HostRecord::languages) that the program's resources hold
// a catalogue for, or the source language; chosen at the first text asked for.
LPCWSTR translated_text(LPCWSTR source);
// Marks a text of a table the program translates where it shows it: the
// catalogue tool collects the texts of translated_text() and of this.
#define TRANSLATABLE(text) text
