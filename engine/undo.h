// Undo and redo of the calculation: the entry line, the values, the pending
// operation, the memory, the representation and the angle unit, as each key
// left them. Dialogs and files are not part of it.
#pragma once

#include "engine/calc_state.h"
#include "settings/options.h"

// What a key may change of the calculation.
struct CalcSnapshot {
    CalcState state;
    Representation representation;
    AngleUnit angle_unit;
};

const int undo_depth = 100;  // steps kept; the oldest goes first
const int undo_name_cells = 24;

CalcSnapshot take_calc_snapshot();
// 1 when the calculation is as the snapshot holds it (a selected layer aside).
int calc_unchanged_since(const CalcSnapshot &before);

// Around each key, command or paste: a change it made becomes a step named
// what (the key's name), and whatever was undone can no longer be redone.
void undo_begin();
void undo_end(const WCHAR *what);
// Takes back the last step (redo: does it again), and writes its name into
// what; 0 when there is none.
int undo_step(WCHAR *what, size_t cells);
int redo_step(WCHAR *what, size_t cells);
