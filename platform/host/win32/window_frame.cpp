// The Win32 window's picture, drawn by the layer's side: the desktop frame
// (platform/host/desktop/desktop_frame.h, shared) at its factor and
// arrangement, with the status line and drawn keypad as the Linux program
// draws them (drawn_keypad.cpp, shared). The last phone screen is kept, so a
// new factor draws the whole frame at once. Sees the layer, never
// <windows.h>; the window (win32_window.cpp) only shows these pixels.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/desktop/desktop_frame.h"
#include "platform/host/desktop/host_desktop.h"
#include "platform/host/desktop/tape_column.h"
#include "platform/host/win32/win32_host.h"
#include "platform/platform_setup.h"
#include "platform/screen_geometry.h"
#include "platform/surface.h"
#include "platform/utf.h"

namespace {

Surface canvas;  // the frame at its factor
// Rows of the drawn keypad being drawn, put into the canvas where the
// arrangement has it: a band, not the whole keypad a second time.
Surface band;
const int band_rows = 32;  // phone pixels: a key and its tooltip fit in one band
int factor = 0;
int arrangement = FrameUnder;
std::vector<uint32_t> screen;  // the last phone screen presented
std::u16string status;
bool unused_key_shown = false;  // the status line names a key that pressed nothing
bool tape_damaged = false;      // the tape's lines changed since its column was drawn

FrameBox piece(FramePiece p)
{
    FrameBox b = frame_piece_box(arrangement, p);
    return FrameBox{b.x * factor, b.y * factor, b.w * factor, b.h * factor};
}

HostRect window_rect(const RECT &r, FramePiece in)
{
    FrameBox at = piece(in);
    return HostRect{r.left + at.x, r.top + at.y, r.right - r.left, r.bottom - r.top};
}

void redraw_keypad_area(const RECT &area)
{
    const FrameBox at = piece(FrameKeypad);
    const int left = std::max<int>(area.left, 0), right = std::min<int>(area.right, band.width);
    const int bottom = std::min<int>(area.bottom, at.h);
    for (int y0 = std::max<int>(area.top, 0); y0 < bottom && right > left && band.height > 0;
         y0 += band.height) {
        const int y1 = std::min(bottom, y0 + band.height);
        draw_keypad_area(band, -y0, factor, RECT{left, y0, right, y1});
        for (int y = y0; y < y1; ++y)
            std::copy(band.row(y - y0) + left, band.row(y - y0) + right,
                      canvas.row(at.y + y) + at.x + left);
    }
}

int tape_height() { return frame_piece_box(arrangement, FrameTape).h; }

void put_tape()
{
    tape_damaged = false;
    FrameBox at = piece(FrameTape);
    if (at.w > 0)
        draw_tape_column(canvas, at.x, at.y, tape_height(), factor);
}

// Rows y0 ... y1 - 1 and columns x0 ... x1 - 1 of the kept phone screen into the canvas.
void put_screen(int x0, int y0, int x1, int y1)
{
    FrameBox at = piece(FrameScreen);
    for (int y = y0; y < y1; ++y)
        for (int dy = 0; dy < factor; ++dy) {
            uint32_t *out = canvas.row(at.y + y * factor + dy) + at.x;
            const uint32_t *in = screen.data() + static_cast<size_t>(y) * screen_width;
            for (int x = x0; x < x1; ++x)
                std::fill_n(out + x * factor, factor, in[x]);
        }
}

}  // namespace

void frame_set_choice(int new_arrangement, int new_factor)
{
    factor = std::max(1, new_factor);
    arrangement = frame_size(new_arrangement).w > 0 ? new_arrangement : FrameUnder;
    FrameBox size = frame_size(arrangement);
    canvas.resize(size.w * factor, size.h * factor, frame_colour);
    if (screen.size() == static_cast<size_t>(screen_width) * screen_height)
        put_screen(0, 0, screen_width, screen_height);
    draw_status(canvas, piece(FrameStatus).y, factor, status);
    const FrameBox keypad = piece(FrameKeypad);
    band.resize(keypad.w, std::min(band_rows * factor, keypad.h), frame_colour);
    redraw_keypad_area(RECT{0, 0, keypad.w, keypad.h});
    put_tape();
}

const uint32_t *frame_pixels()
{
    if (tape_damaged)
        put_tape();  // once for all the lines that came since (the last run's come one by one)
    return canvas.pixels.data();
}

HostRect frame_tape_changed()
{
    tape_column_lines_changed();
    tape_damaged = true;
    FrameBox at = piece(FrameTape);
    return HostRect{at.x, at.y, at.w, at.h};
}

int frame_tape_at(int x, int y)
{
    TapeHit hit = tape_column_hit(x, y, tape_height());
    return hit.spot == TapeLineSpot    ? hit.line
           : hit.spot == TapeClearSpot ? frame_tape_clear
                                       : frame_tape_nothing;
}

HostRect frame_tape_scroll(int notches)
{
    return tape_column_scroll(notches, tape_height()) ? frame_tape_changed() : HostRect{0, 0, 0, 0};
}

void frame_show_screen(const uint32_t *pixels, int width, int height, const HostRect *changed,
                       int count, HostRect *dirty, int *dirty_count, int dirty_max)
{
    HostRect whole{0, 0, width, height};
    if (!changed) {
        changed = &whole;
        count = 1;
    }
    if (width != screen_width || height != screen_height || factor == 0)
        return;
    screen.resize(static_cast<size_t>(screen_width) * screen_height);
    FrameBox at = piece(FrameScreen);
    for (int i = 0; i < count; ++i) {
        HostRect r = changed[i];
        int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
        int x1 = std::min(r.x + r.w, screen_width), y1 = std::min(r.y + r.h, screen_height);
        for (int y = y0; y < y1 && x1 > x0; ++y)
            std::copy(pixels + y * width + x0, pixels + y * width + x1,
                      screen.data() + y * screen_width + x0);
        put_screen(x0, y0, x1, y1);
        if (*dirty_count < dirty_max && x1 > x0 && y1 > y0)
            dirty[(*dirty_count)++] = HostRect{at.x + x0 * factor, at.y + y0 * factor,
                                               (x1 - x0) * factor, (y1 - y0) * factor};
    }
}

static HostRect show_status(const std::u16string &text)
{
    if (factor == 0)
        return HostRect{0, 0, 0, 0};
    FrameBox at = piece(FrameStatus);
    draw_status(canvas, at.y, factor, text);
    return HostRect{at.x, at.y, at.w, at.h};
}

HostRect frame_set_status(const std::u16string &text)
{
    status = text;
    unused_key_shown = false;
    return show_status(status);
}

HostRect frame_show_unused_key(const std::string &name)
{
    std::u16string after_name = desktop_unused_key_text();  // the program's words
    if (name.empty() || after_name.empty())
        return HostRect{0, 0, 0, 0};
    unused_key_shown = true;
    // Built from the stored status, not from what is on display, so a second unused key replaces
    // the first one's note instead of adding to it.
    std::u16string shown = status;
    if (!shown.empty())
        shown += u"   ";
    shown += wide_from_utf8(name) + after_name;
    return show_status(shown);
}

HostRect frame_forget_unused_key()
{
    if (!unused_key_shown)
        return HostRect{0, 0, 0, 0};
    unused_key_shown = false;
    return show_status(status);
}

HostRect frame_set_key_help(unsigned vk, const std::u16string &text)
{
    RECT before = factor ? keypad_tooltip_area(factor) : RECT{0, 0, 0, 0};
    keypad_set_help(vk, text);
    if (factor == 0 || keypad_hovered() != vk)
        return HostRect{0, 0, 0, 0};
    RECT after = keypad_tooltip_area(factor);
    RECT both{std::min(before.left, after.left), std::min(before.top, after.top),
              std::max(before.right, after.right), std::max(before.bottom, after.bottom)};
    redraw_keypad_area(both);
    return window_rect(both, FrameKeypad);
}

unsigned frame_key_at(int x, int y) { return x >= 0 && y >= 0 ? keypad_key_at(x, y) : 0; }

HostRect frame_press(unsigned vk, bool pressed)
{
    if (!keypad_set_pressed(vk, pressed) || factor == 0)
        return HostRect{0, 0, 0, 0};
    RECT area = keypad_key_area(vk, factor);
    redraw_keypad_area(area);
    return window_rect(area, FrameKeypad);
}

int frame_hover(unsigned vk, HostRect out[2])
{
    RECT before = factor ? keypad_tooltip_area(factor) : RECT{0, 0, 0, 0};
    if (!keypad_set_hover(vk) || factor == 0)
        return 0;
    RECT after = keypad_tooltip_area(factor);
    redraw_keypad_area(before);
    redraw_keypad_area(after);
    out[0] = window_rect(before, FrameKeypad);
    out[1] = window_rect(after, FrameKeypad);
    return 2;
}

void frame_remember(FrameChoice choice)
{
    remember_window_factor(choice.factor, choice.arrangement);
}
