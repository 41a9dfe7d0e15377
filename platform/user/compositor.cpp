// The window manager's composition of the phone screen: the topmost visible
// top-level window's surface at its place, then the chrome the shell draws over
// it (title strip, soft keys, open popups, through shell_hooks.h); handed to the
// host only when something changed, with the rectangles that changed, so that a
// digit composes and sends only the number's rows.
#include <algorithm>
#include <cstring>

#include "platform/drawn_text.h"
#include "platform/gdi/gdi_object.h"
#include "platform/host.h"
#include "platform/reset_hook.h"
#include "platform/screen_geometry.h"
#include "platform/user/message_loop.h"
#include "platform/user/shell_hooks.h"
#include "platform/user/window_object.h"

namespace {

const uint32_t backdrop = 0x00FFFFFF;  // what shows where no window is
const int most_rects = 8;              // more than this many are taken as their bounding box

const RECT whole_screen{0, 0, screen_width, screen_height};
const RECT title_strip{0, 0, screen_width, title_strip_height};
const RECT softkey_strip{0, screen_height - softkey_strip_height, screen_width, screen_height};

Surface screen;
RECT dirty[most_rects];
int dirty_count = 1;  // the first frame is all of it
bool whole = true;

void blit(const Surface &from, int x, int y, const RECT &area)
{
    int x0 = std::max<int>({x, 0, area.left}),
        x1 = std::min<int>({x + from.width, screen.width, area.right});
    int y0 = std::max<int>({y, 0, area.top}),
        y1 = std::min<int>({y + from.height, screen.height, area.bottom});
    if (x0 >= x1)
        return;
    for (int row = y0; row < y1; row++)
        std::memcpy(screen.row(row) + x0, from.row(row - y) + (x0 - x),
                    static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
}

bool meets(const RECT &a, const RECT &b) { return !rect_empty(rect_intersect(a, b)); }

RECT bounding(const RECT &a, const RECT &b)
{
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

void add_dirty(const RECT &area)
{
    RECT r = rect_intersect(area, whole_screen);
    if (whole || rect_empty(r))
        return;
    for (int i = 0; i < dirty_count; ++i) {
        if (meets(dirty[i], r) || (dirty[i].left == r.left && dirty[i].right == r.right &&
                                   (dirty[i].bottom == r.top || r.bottom == dirty[i].top))) {
            dirty[i] = bounding(dirty[i], r);  // touching or overlapping: one rectangle
            return;
        }
    }
    if (dirty_count == most_rects) {
        for (int i = 1; i < dirty_count; ++i)
            dirty[0] = bounding(dirty[0], dirty[i]);
        dirty[0] = bounding(dirty[0], r);
        dirty_count = 1;
        return;
    }
    dirty[dirty_count++] = r;
}

void compose(const RECT &area, HWND top)
{
    for (int y = area.top; y < area.bottom; ++y)
        std::fill_n(screen.row(y) + area.left, area.right - area.left, backdrop);
    if (WindowObject *w = window_object(top); w && w->surface)
        blit(*w->surface, w->rect.left, w->rect.top, area);
}

// Composes area a row at a time and gives the part of it whose pixels changed
// (empty when none did): the display repainted after a digit differs only
// where the number's glyphs are, and that is all the host needs to scale and
// send. Not for areas the chrome is drawn over.
RECT compose_changes(const RECT &area, HWND top)
{
    static uint32_t row[screen_width];
    WindowObject *w = window_object(top);
    const Surface *from = w && w->surface ? w->surface.get() : nullptr;
    const int width = area.right - area.left;
    RECT changed{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        int x0 = area.right, x1 = area.right;  // the window's columns in this row
        if (from && y >= w->rect.top && y < w->rect.top + from->height) {
            x0 = std::max<int>(area.left, w->rect.left);
            x1 = std::min<int>(area.right, w->rect.left + from->width);
            if (x0 < x1)
                std::memcpy(row + (x0 - area.left),
                            from->row(y - w->rect.top) + (x0 - w->rect.left),
                            static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
            else
                x0 = x1 = area.right;
        }
        // the backdrop only where the window is not: a digit's rows are all window
        std::fill(row, row + (x0 - area.left), backdrop);
        std::fill(row + (x1 - area.left), row + width, backdrop);
        uint32_t *shown = screen.row(y) + area.left;
        if (std::memcmp(row, shown, static_cast<size_t>(width) * sizeof(uint32_t)) == 0)
            continue;
        int first = 0, last = width - 1;
        // a digit changes the right of the row: what is the same before it is
        // passed eight pixels at a time
        while (first + 8 <= width && std::memcmp(row + first, shown + first, 32) == 0)
            first += 8;
        while (row[first] == shown[first])
            ++first;
        while (row[last] == shown[last])
            --last;
        std::memcpy(shown + first, row + first,
                    static_cast<size_t>(last - first + 1) * sizeof(uint32_t));
        changed =
            RECT{std::min<LONG>(changed.left, area.left + first), std::min<LONG>(changed.top, y),
                 std::max<LONG>(changed.right, area.left + last + 1),
                 std::max<LONG>(changed.bottom, y + 1)};
    }
    return changed;
}

}  // namespace

void screen_changed()
{
    whole = true;
    dirty[0] = whole_screen;
    dirty_count = 1;
}

void screen_changed_in(HWND window, const RECT &client_area)
{
    HWND root = window_root(window);
    WindowObject *r = window_object(root);
    if (!r) {
        screen_changed();
        return;
    }
    POINT at = window_offset_in_root(window);
    add_dirty(rect_offset(client_area, at.x + r->rect.left, at.y + r->rect.top));
}

void screen_strip_changed(bool title) { add_dirty(title ? title_strip : softkey_strip); }

void present_screen_if_changed()
{
    if (dirty_count == 0)
        return;
    if (screen.width != screen_width || screen.height != screen_height) {
        screen.resize(screen_width, screen_height, backdrop);
        screen_changed();
    }
    if (popup_is_open())
        screen_changed();  // a popup lies over the client area; it is drawn whole
    HWND top = topmost_window();
    bool chrome = whole;
    for (int i = 0; i < dirty_count; ++i)
        chrome = chrome || meets(dirty[i], title_strip) || meets(dirty[i], softkey_strip);
    if (!chrome) {  // what changed inside the client area, to the pixel
        int kept = 0;
        for (int i = 0; i < dirty_count; ++i)
            if (RECT r = compose_changes(dirty[i], top); !rect_empty(r))
                dirty[kept++] = r;
        dirty_count = kept;
    } else {
        for (int i = 0; i < dirty_count; ++i)
            compose(dirty[i], top);
        shell_draw_chrome(screen, top);
        add_dirty(title_strip);
        add_dirty(softkey_strip);
    }
    HostRect changed[most_rects];
    int count = dirty_count;
    for (int i = 0; i < count; ++i)
        changed[i] = HostRect{static_cast<int>(dirty[i].left), static_cast<int>(dirty[i].top),
                              static_cast<int>(dirty[i].right - dirty[i].left),
                              static_cast<int>(dirty[i].bottom - dirty[i].top)};
    // after the chrome, which may mark the screen while it draws
    dirty_count = 0;
    whole = false;
    host().present(screen.pixels.data(), screen.width, screen.height, changed, count);
}

bool surface_is_screen(const void *surface) { return surface == &screen; }

bool surface_place_on_screen(const void *surface, int *x, int *y)
{
    if (surface == &screen) {
        *x = *y = 0;
        return true;
    }
    for (HWND w : top_level_windows()) {
        WindowObject *o = window_object(w);
        if (o && o->surface.get() == surface) {
            *x = o->rect.left;
            *y = o->rect.top;
            return true;
        }
    }
    return false;
}

static void reset_screen()
{
    screen = Surface{};
    screen_changed();
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_screen);
