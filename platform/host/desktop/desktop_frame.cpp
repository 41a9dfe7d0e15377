// The desktop frame's layout: an arrangement is a row of columns, each a stack
// of pieces from the top; a column is as wide as its widest piece and the
// frame as high as its highest column. Another piece (or column) joins by a
// line of the table.
#include "platform/host/desktop/desktop_frame.h"

#include <algorithm>
#include <cstring>

#include "platform/host/desktop/host_desktop.h"
#include "platform/host/desktop/tape_column.h"
#include "platform/screen_geometry.h"

namespace {

const int max_columns = 3, max_stacked = 3;

struct Arrangement {
    const char *name;
    FramePiece columns[max_columns][max_stacked];  // left to right, each from the top
    int tape_height;                               // phone pixels; 0: no tape
    FrameArrangement with_tape;                    // the same with the tape's column
};

// The tape beside them all is as high as they are; under the status line it
// shows the control and four lines.
const int tape_beside_all = screen_height + status_height + keypad_height;
const int tape_under_status = 16 + 4 * 12;

// clang-format off
const Arrangement arrangement_table[frame_arrangements] = {
    { "under",       { { FrameScreen, FrameStatus, FrameKeypad } },              0, FrameUnderTape },
    { "beside",      { { FrameScreen, FrameStatus }, { FrameKeypad } },          0, FrameBesideTape },
    { "under-tape",  { { FrameScreen, FrameStatus, FrameKeypad }, { FrameTape } }, tape_beside_all,
      FrameUnderTape },
    { "beside-tape", { { FrameScreen, FrameStatus, FrameTape }, { FrameKeypad } }, tape_under_status,
      FrameBesideTape },
};
// clang-format on

bool tape_wanted = false;  // as F12, the remembered choice or a start's default has it
bool tape_chosen = false;  // by F12 or remembered so: kept for the next start

bool valid(int arrangement) { return arrangement >= 0 && arrangement < frame_arrangements; }

FrameBox piece_size(int arrangement, FramePiece piece)
{
    switch (piece) {
    case FrameScreen: return FrameBox{0, 0, screen_width, screen_height};
    case FrameStatus: return FrameBox{0, 0, screen_width, status_height};
    case FrameKeypad: return FrameBox{0, 0, screen_width, keypad_height};
    case FrameTape:
        return FrameBox{0, 0, tape_column_width,
                        valid(arrangement) ? arrangement_table[arrangement].tape_height : 0};
    default: return FrameBox{0, 0, 0, 0};
    }
}

// The arrangements a choice takes first: those of the tape when it is wanted.
bool first_choice(int arrangement) { return frame_has_tape(arrangement) == tape_wanted; }

// Lays the arrangement out at factor 1: the frame's size, and the box of one
// piece when asked (empty when the arrangement has none).
FrameBox lay_out(int arrangement, FramePiece wanted, FrameBox *found)
{
    *found = FrameBox{0, 0, 0, 0};
    FrameBox frame{0, 0, 0, 0};
    if (!valid(arrangement))
        return frame;
    for (const auto &column : arrangement_table[arrangement].columns) {
        int width = 0, y = 0;
        for (FramePiece piece : column) {
            FrameBox box = piece_size(arrangement, piece);
            if (piece == wanted && piece != FrameNoPiece)
                *found = FrameBox{frame.w, y, box.w, box.h};
            width = std::max(width, box.w);
            y += box.h;
        }
        frame.w += width;
        frame.h = std::max(frame.h, y);
    }
    return frame;
}

// The whole factor of an arrangement in w x h; 0 when not even 1x fits.
int factor_in(int arrangement, int w, int h)
{
    FrameBox size = frame_size(arrangement);
    return size.w > 0 && size.h > 0 && w > 0 && h > 0 ? std::min(w / size.w, h / size.h) : 0;
}

// The arrangement with the largest factor in w x h, the earlier at equal
// factors, of the first choices while one fits; a factor of 0 when none fits.
FrameChoice best_in(int w, int h)
{
    FrameChoice best{FrameUnder, 0};
    for (bool first : {true, false}) {
        for (int a = 0; a < frame_arrangements; ++a)
            if (int f = factor_in(a, w, h); first_choice(a) == first && f > best.factor)
                best = FrameChoice{a, f};
        if (best.factor > 0)
            break;
    }
    return best;
}

int floor_div(int n, int d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

}  // namespace

void frame_show_tape(bool shown)
{
    tape_wanted = shown;
    tape_chosen = true;
}
bool frame_tape_shown() { return tape_wanted; }
FrameTapeKept frame_tape_kept()
{
    return !tape_chosen ? FrameTapeUnchosen : tape_wanted ? FrameTapeShown : FrameTapeHidden;
}
bool frame_has_tape(int arrangement)
{
    return valid(arrangement) && arrangement_table[arrangement].tape_height > 0;
}

FrameBox frame_size(int arrangement)
{
    FrameBox unused;
    return lay_out(arrangement, FrameNoPiece, &unused);
}

FrameBox frame_piece_box(int arrangement, FramePiece piece)
{
    FrameBox box;
    lay_out(arrangement, piece, &box);
    return box;
}

const char *frame_arrangement_name(int arrangement)
{
    return valid(arrangement) ? arrangement_table[arrangement].name : "";
}

int frame_arrangement_named(const char *name)
{
    for (int a = 0; name && a < frame_arrangements; ++a)
        if (std::strcmp(name, arrangement_table[a].name) == 0)
            return a;
    return -1;
}

FrameChoice frame_fit(int w, int h)
{
    FrameChoice best = best_in(w, h);
    return best.factor > 0 ? best : FrameChoice{FrameUnder, 1};
}

FrameChoice frame_choose(int area_w, int area_h, int border_w, int border_h, FrameChoice remembered)
{
    const int w = area_w - border_w, h = area_h - border_h;
    FrameChoice chosen = best_in(w, std::min(h, area_h * 4 / 5 - border_h));
    if (chosen.factor == 0)  // a tiny screen: all of it rather than nothing
        chosen = frame_fit(w, h);
    if (remembered.factor < 1)
        return chosen;
    if (valid(remembered.arrangement) && !first_choice(remembered.arrangement))
        remembered.arrangement = -1;  // the tape was wanted otherwise then: the factor alone
    if (valid(remembered.arrangement))
        return factor_in(remembered.arrangement, w, h) >= remembered.factor ? remembered : chosen;
    // no arrangement kept: the chosen one if the factor fits it, else another that it fits
    if (factor_in(chosen.arrangement, w, h) >= remembered.factor)
        return FrameChoice{chosen.arrangement, remembered.factor};
    for (int a = 0; a < frame_arrangements; ++a)
        if (first_choice(a) && factor_in(a, w, h) >= remembered.factor)
            return FrameChoice{a, remembered.factor};
    return chosen;
}

FrameChoice frame_start(int area_w, int area_h, int border_w, int border_h, FrameChoice remembered,
                        FrameTapeKept tape)
{
    tape_chosen = tape != FrameTapeUnchosen;
    tape_wanted = false;
    const FrameChoice without = frame_choose(area_w, area_h, border_w, border_h, remembered);
    if (tape == FrameTapeHidden)
        return without;
    const int w = area_w - border_w, h = area_h - border_h;
    tape_wanted = true;
    if (frame_has_tape(remembered.arrangement) &&
        factor_in(remembered.arrangement, w, h) >= remembered.factor)
        return remembered;  // as the last run left it, where it still fits
    // The tape at the factor the frame gets without it where the whole work
    // area takes it (its four fifths are for the factor, not for the tape),
    // beside the same arrangement first; a smaller factor only when wanted.
    const int least = tape == FrameTapeShown ? 1 : without.factor;
    for (int f = without.factor; f >= least; --f)
        for (int a :
             {arrangement_table[without.arrangement].with_tape, FrameUnderTape, FrameBesideTape})
            if (factor_in(a, w, h) >= f)
                return FrameChoice{a, f};
    tape_wanted = tape == FrameTapeShown;  // wanted where no room is: hidden by the small window
    return without;
}

FramePlace frame_place(FrameChoice choice, int window_w, int window_h)
{
    FrameBox size = frame_size(choice.arrangement);
    return FramePlace{choice, std::max(0, (window_w - size.w * choice.factor) / 2),
                      std::max(0, (window_h - size.h * choice.factor) / 2), window_w, window_h};
}

FrameBox frame_piece_at(const FramePlace &place, FramePiece piece)
{
    FrameBox b = frame_piece_box(place.choice.arrangement, piece);
    const int f = place.choice.factor;
    return FrameBox{place.x + b.x * f, place.y + b.y * f, b.w * f, b.h * f};
}

int frame_uncovered(const FramePlace &place, FrameBox *out, int max)
{
    const FramePiece pieces[] = {FrameScreen, FrameStatus, FrameKeypad, FrameTape};
    const int piece_count = 4;
    FrameBox boxes[piece_count];
    int rows[2 + 2 * piece_count], row_count = 0;
    rows[row_count++] = 0;
    rows[row_count++] = place.window_h;
    for (int i = 0; i < piece_count; ++i) {
        boxes[i] = frame_piece_at(place, pieces[i]);
        rows[row_count++] = std::clamp(boxes[i].y, 0, place.window_h);
        rows[row_count++] = std::clamp(boxes[i].y + boxes[i].h, 0, place.window_h);
    }
    std::sort(rows, rows + row_count);
    int n = 0;
    // band by band of rows, the runs of columns no piece covers
    for (int r = 0; r + 1 < row_count; ++r) {
        const int top = rows[r], bottom = rows[r + 1];
        if (top == bottom)
            continue;
        int x = 0;
        while (x < place.window_w) {
            int next = place.window_w;  // the left edge of the next piece in this band
            int skip = x;               // past a piece that covers x
            for (const FrameBox &b : boxes) {
                if (b.w <= 0 || b.y > top || b.y + b.h < bottom)
                    continue;
                if (b.x <= x && b.x + b.w > x)
                    skip = std::max(skip, b.x + b.w);
                else if (b.x > x)
                    next = std::min(next, b.x);
            }
            if (skip > x) {
                x = skip;
                continue;
            }
            if (n < max)
                out[n++] = FrameBox{x, top, next - x, bottom - top};
            x = next;
        }
    }
    return n;
}

FrameHit frame_point_in(const FramePlace &place, FramePiece piece, int window_x, int window_y)
{
    FrameBox b = frame_piece_at(place, piece);
    const int f = std::max(1, place.choice.factor);
    return FrameHit{piece, floor_div(window_x - b.x, f), floor_div(window_y - b.y, f)};
}

FrameHit frame_hit(const FramePlace &place, int window_x, int window_y)
{
    for (FramePiece piece : {FrameScreen, FrameStatus, FrameKeypad, FrameTape}) {
        FrameBox b = frame_piece_box(place.choice.arrangement, piece);
        FrameHit hit = frame_point_in(place, piece, window_x, window_y);
        if (b.w > 0 && hit.x >= 0 && hit.y >= 0 && hit.x < b.w && hit.y < b.h)
            return hit;
    }
    return FrameHit{FrameNoPiece, 0, 0};
}
