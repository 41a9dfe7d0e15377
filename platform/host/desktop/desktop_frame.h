// The desktop window's frame, the same for every desktop host: its pieces (the
// phone screen, the status line, the drawn keypad) in columns, the
// arrangements they can take, the whole factor and arrangement a window opens
// at, and where the frame stands, centred, in a window of any size. Plain
// numbers only, so that a host's window code that sees the real system's
// headers can include it.
#pragma once

#include <cstdint>

// The colour of every window pixel the frame's pieces leave uncovered.
const uint32_t frame_colour = 0x00303438;  // 0x00RRGGBB, the drawn keypad's background

enum FramePiece { FrameNoPiece, FrameScreen, FrameStatus, FrameKeypad, FrameTape };

struct FrameBox {
    int x, y, w, h;
};

// The arrangements, in the order preferred at equal factors: the keypad under
// the status line, then beside the screen; each again with the tape's column
// beside them all (the keypad under) or under the status line (beside).
enum FrameArrangement {
    FrameUnder,
    FrameBeside,
    FrameUnderTape,
    FrameBesideTape,
    frame_arrangements
};

// Whether the tape is wanted (F12 shows or hides it, a start takes it as
// remembered or by default): the choices below then take the arrangements
// with the tape while one fits at all, the others only when the window is too
// small for any (which hides the tape); else only the others. A choice F12
// made is kept from then on; until then the default decides at each start.
void frame_show_tape(bool shown);
bool frame_tape_shown();
bool frame_has_tape(int arrangement);

// A factor and an arrangement: what the frame is drawn at.
struct FrameChoice {
    int arrangement;
    int factor;
};

// The frame's size at factor 1 in an arrangement, and where a piece stands in
// it (phone pixels from the frame's top-left).
FrameBox frame_size(int arrangement);
FrameBox frame_piece_box(int arrangement, FramePiece piece);
// The arrangement's name as the remembered factor keeps it ("under",
// "beside"), and back; -1 for a name that is none.
const char *frame_arrangement_name(int arrangement);
int frame_arrangement_named(const char *name);

// The largest whole factor at which a frame fits w x h window pixels, over all
// arrangements (the earlier at equal factors); 1x under when none fits.
FrameChoice frame_fit(int w, int h);

// What the window opens at on a work area of area_w x area_h, with the window
// manager's frame taking border_w x border_h around the window's pixels: the
// largest factor whose window, its frame included, is inside the work area
// and no taller than four fifths of it; the remembered choice instead when
// its window fits the work area (a factor of 0 is none; an arrangement of -1
// is whichever fits, the one chosen first).
FrameChoice frame_choose(int area_w, int area_h, int border_w, int border_h,
                         FrameChoice remembered);

// The tape as a start finds it kept: shown or hidden by F12, or no choice
// made; and as it is now, to keep.
enum FrameTapeKept { FrameTapeUnchosen = -1, FrameTapeHidden = 0, FrameTapeShown = 1 };
FrameTapeKept frame_tape_kept();
// The start's choice on a work area, as frame_choose makes it: the tape
// hidden as kept; else the remembered arrangement with the tape where it
// fits; else the tape shown when the whole work area takes the frame with it
// at the factor the frame gets without it (the tape never costs the phone
// screen a factor), at a smaller factor only when it was kept shown; else
// hidden. After F12 (remembered: the factor now), the window's new choice.
FrameChoice frame_start(int area_w, int area_h, int border_w, int border_h, FrameChoice remembered,
                        FrameTapeKept tape);
// frame_start with what the last run kept (window_factor.cpp reads it): what
// both desktop hosts open their window at.
FrameChoice window_start_choice(int area_w, int area_h, int border_w, int border_h);
// F12's choice kept with the factor kept already, for a window whose size the
// window manager holds (its factor is not the next start's).
void remember_tape_choice();

// Where the frame stands in a window of window_w x window_h: centred, at the
// choice's factor (window pixels).
struct FramePlace {
    FrameChoice choice;
    int x, y;  // the frame's top-left
    int window_w, window_h;
};
FramePlace frame_place(FrameChoice choice, int window_w, int window_h);
// A piece's box in the window.
FrameBox frame_piece_at(const FramePlace &place, FramePiece piece);
// The window's boxes that no piece covers, to fill with frame_colour: at most
// max of them, how many.
int frame_uncovered(const FramePlace &place, FrameBox *out, int max);
// A window point in phone pixels from a piece's top-left (rounded down, so
// left of or above the piece is negative), and the piece under a window point
// (FrameNoPiece when it is on none) with the point in it.
struct FrameHit {
    FramePiece piece;
    int x, y;
};
FrameHit frame_point_in(const FramePlace &place, FramePiece piece, int window_x, int window_y);
FrameHit frame_hit(const FramePlace &place, int window_x, int window_y);
