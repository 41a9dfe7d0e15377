// The tape kept between runs: the file "history" in the configuration folder,
// a line for each line of the tape, its text and its result apart ("2 + 3 = 5",
// a tab, "5"), the oldest first.
#pragma once

// Puts the kept lines on the tape (at start). A file that is not there, or
// that is none of ours, gives an empty tape.
void load_tape();
// Writes the tape's lines over the kept ones (at exit, and when it is emptied).
void save_tape();
// A calculation added a line: every tape_save_every of them the tape is
// written, so that a crash loses few.
const int tape_save_every = 50;
void note_tape_line_added();
