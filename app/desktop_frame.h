// What the desktop frame around the phone screen says: the status line (the
// pending operand and operator, the selected layer, the last refused key) and
// the tooltip of each drawn key, kept up to date after every key.
#pragma once

#include "engine/engine.h"

// What a key may change, taken before it, to tell afterwards whether it did anything.
struct FrameSnapshot {
    CalcState state;
    Representation representation;
    AngleUnit angle_unit;
};

FrameSnapshot take_frame_snapshot();
// 1 when nothing a user sees changed since the snapshot.
int nothing_changed_since(const FrameSnapshot &before);
// The key (WM_KEYDOWN code) or the character did nothing; the status line
// says so until the next key that does something.
void note_refused_key(UINT key);
void note_refused_char(WCHAR ch);
// Something else refused, in its own words ("Вставка: не число"), until the next key that acts.
void note_refused(const WCHAR *words);
void note_key_accepted();
// Sets the status line and the tooltips from the calculator's state.
void update_desktop_frame();
