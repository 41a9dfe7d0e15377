// The Win32 window's picture, drawn by the layer's side: the phone screen at
// the factor, and the status line and drawn keypad as the Linux program draws
// them (platform/host/desktop/drawn_keypad.cpp, shared). Sees the layer, never
// <windows.h>; the window (win32_window.cpp) only shows these pixels.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/desktop/host_desktop.h"
#include "platform/host/win32/win32_host.h"
#include "platform/platform_setup.h"
#include "platform/screen_geometry.h"
#include "platform/surface.h"
#include "platform/utf.h"

namespace {

Surface canvas;
int factor = 0;
std::u16string status;
bool unused_key_shown = false;  // the status line names a key that pressed nothing

int keypad_top() { return (screen_height + status_height) * factor; }

HostRect window_rect(const RECT &r, int top)
{
    return HostRect{r.left, r.top + top, r.right - r.left, r.bottom - r.top};
}

void redraw_keypad_area(const RECT &area)
{
    if (area.right > area.left && area.bottom > area.top)
        draw_keypad_area(canvas, keypad_top(), factor, area);
}

}  // namespace

int frame_base_width() { return screen_width; }
int frame_base_height() { return frame_height(); }
int win32_screen_height() { return screen_height; }

void frame_set_factor(int f)
{
    factor = std::max(1, f);
    canvas.resize(screen_width * factor, frame_height() * factor, 0);
    draw_status(canvas, screen_height * factor, factor, status);
    draw_keypad(canvas, keypad_top(), factor);
}

const uint32_t *frame_pixels() { return canvas.pixels.data(); }

void frame_show_screen(const uint32_t *pixels, int width, int height, const HostRect *changed,
                       int count, HostRect *dirty, int *dirty_count, int dirty_max)
{
    HostRect whole{0, 0, width, height};
    if (!changed) {
        changed = &whole;
        count = 1;
    }
    for (int i = 0; i < count; ++i) {
        HostRect r = changed[i];
        int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
        int x1 = std::min({width, r.x + r.w, screen_width});
        int y1 = std::min({height, r.y + r.h, screen_height});
        for (int y = y0; y < y1; ++y)
            for (int dy = 0; dy < factor; ++dy) {
                uint32_t *out = canvas.row(y * factor + dy);
                const uint32_t *in = pixels + static_cast<size_t>(y) * width;
                for (int x = x0; x < x1; ++x)
                    std::fill_n(out + x * factor, factor, in[x]);
            }
        if (*dirty_count < dirty_max && x1 > x0 && y1 > y0)
            dirty[(*dirty_count)++] =
                HostRect{x0 * factor, y0 * factor, (x1 - x0) * factor, (y1 - y0) * factor};
    }
}

static HostRect show_status(const std::u16string &text)
{
    if (factor == 0)
        return HostRect{0, 0, 0, 0};
    draw_status(canvas, screen_height * factor, factor, text);
    return HostRect{0, screen_height * factor, screen_width * factor, status_height * factor};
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
    return window_rect(both, keypad_top());
}

unsigned frame_key_at(int x, int y)
{
    int top = screen_height + status_height;
    return y >= top ? keypad_key_at(x, y - top) : 0;
}

HostRect frame_press(unsigned vk, bool pressed)
{
    if (!keypad_set_pressed(vk, pressed) || factor == 0)
        return HostRect{0, 0, 0, 0};
    RECT area = keypad_key_area(vk, factor);
    redraw_keypad_area(area);
    return window_rect(area, keypad_top());
}

int frame_hover(unsigned vk, HostRect out[2])
{
    RECT before = factor ? keypad_tooltip_area(factor) : RECT{0, 0, 0, 0};
    if (!keypad_set_hover(vk) || factor == 0)
        return 0;
    RECT after = keypad_tooltip_area(factor);
    redraw_keypad_area(before);
    redraw_keypad_area(after);
    out[0] = window_rect(before, keypad_top());
    out[1] = window_rect(after, keypad_top());
    return 2;
}

int frame_remembered_factor() { return remembered_window_factor(); }

void frame_remember_factor(int value) { remember_window_factor(value); }
