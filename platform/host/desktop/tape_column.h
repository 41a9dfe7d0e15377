// The tape's column in the desktop frame, the same for every desktop host: the
// "clear" control on top, the lines under it, the newest at the bottom and
// the selected one marked, scrolled with the wheel. It draws what the layer
// holds (desktop_tape_line, host.h) and tells which line a point is on.
#pragma once

#include "platform/surface.h"

// Its width at factor 1 (phone pixels); its height is the frame's to give.
extern const int tape_column_width;
// The least height at factor 1 that shows the control and a few lines.
extern const int tape_column_least_height;

// What a point of the column (phone pixels from its top-left) is on.
enum TapeSpot { TapeNothing, TapeLineSpot, TapeClearSpot };
struct TapeHit {
    TapeSpot spot;
    int line;  // TapeLineSpot: the line's index, 0 the oldest
};
TapeHit tape_column_hit(int x, int y, int height);
// The wheel turned notches (up > 0: older lines come into view) over a column
// of height; true when what it shows moved.
bool tape_column_scroll(int notches, int height);
// The lines changed: a view at the bottom stays there, one scrolled up stays
// on its lines as far as they are there.
void tape_column_lines_changed();
// Draws the column at the factor into dest, its top-left at (left, top), height
// phone pixels high.
void draw_tape_column(Surface &dest, int left, int top, int height, int scale);
