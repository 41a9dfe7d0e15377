// What the desktop frame around the phone screen says: the status line (the
// pending operand and operator, the selected layer, the last refused key) and
// the tooltip of each drawn key, kept up to date after every key.
#pragma once

#include "engine/engine.h"
#include "engine/undo.h"

// 1 when nothing a user sees changed since the snapshot, the layer included.
int nothing_changed_since(const CalcSnapshot &before);
// What the status line calls a key (WM_KEYDOWN code) and a typed character.
void desktop_key_name(UINT key, WCHAR *out, size_t cells);
void desktop_char_name(WCHAR ch, WCHAR *out, size_t cells);
// The key (WM_KEYDOWN code) or the character did nothing; the status line
// says so until the next key that does something.
void note_refused_key(UINT key);
void note_refused_char(WCHAR ch);
// Something else refused, in its own words ("Вставка: не число"), until the next key that acts.
void note_refused(const WCHAR *words);
void note_key_accepted();
// Sets the status line and the tooltips from the calculator's state.
void update_desktop_frame();
