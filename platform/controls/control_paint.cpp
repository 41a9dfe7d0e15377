// Drawing of the built-in controls into their root window's surface.
// Not imitated: system colours and themes; the look is one fixed set of colours.

#include "platform/controls/control_paint.h"

#include <algorithm>

#include "platform/gdi/gdi_object.h"
#include "platform/user/window.h"
#include "platform/user/window_object.h"

// Lets controls draw in their own client coordinates on the surface of their root window.
// begin_control_paint fills the canvas with the font, the state, the client area's offset in the
// root and a clip in root coordinates; the drawing functions shift by that offset and cut to that
// clip. A false result means no usable surface or an empty clip, yet end_control_paint must still
// follow, since BeginPaint has already run.
bool begin_control_paint(HWND window, ControlCanvas &canvas)
{
    canvas.window = window;
    BeginPaint(window, &canvas.paint);
    canvas.font = control_font(window);
    canvas.enabled = IsWindowEnabled(window) != FALSE;
    canvas.focused = GetFocus() == window;
    WindowObject *root = window_object(window_root(window));
    if (!root || !root->surface || root->surface->width <= 0)
        return false;
    canvas.surface = root->surface.get();
    canvas.origin = window_offset_in_root(window);
    RECT client{};
    GetClientRect(window, &client);
    RECT bounds{0, 0, canvas.surface->width, canvas.surface->height};
    RECT mine = rect_offset(client, canvas.origin.x, canvas.origin.y);
    canvas.clip = rect_intersect(mine, bounds);
    // An empty rcPaint does not narrow the clip, so the whole visible client area is then drawn.
    if (!rect_empty(canvas.paint.rcPaint)) {
        RECT invalid = rect_offset(canvas.paint.rcPaint, canvas.origin.x, canvas.origin.y);
        canvas.clip = rect_intersect(canvas.clip, invalid);
    }
    return !rect_empty(canvas.clip);
}

void end_control_paint(ControlCanvas &canvas)
{
    EndPaint(canvas.window, &canvas.paint);
    if (canvas.surface)
        screen_changed_in(canvas.window, canvas.paint.rcPaint);
}

void canvas_fill(ControlCanvas &canvas, const RECT &rect, uint32_t pixel)
{
    if (!canvas.surface)
        return;
    // The shift comes before the cut because the clip is already in root coordinates.
    RECT r = rect_intersect(rect_offset(rect, canvas.origin.x, canvas.origin.y), canvas.clip);
    if (!rect_empty(r))
        fill_surface_rect(*canvas.surface, r, pixel);
}

void canvas_frame(ControlCanvas &canvas, const RECT &r, uint32_t pixel)
{
    canvas_fill(canvas, RECT{r.left, r.top, r.right, r.top + 1}, pixel);
    canvas_fill(canvas, RECT{r.left, r.bottom - 1, r.right, r.bottom}, pixel);
    canvas_fill(canvas, RECT{r.left, r.top, r.left + 1, r.bottom}, pixel);
    // Right and bottom are exclusive in a RECT, so the last column inside is right - 1.
    canvas_fill(canvas, RECT{r.right - 1, r.top, r.right, r.bottom}, pixel);
}

void canvas_text(ControlCanvas &canvas, const RECT &rect, const char16_t *text, int count,
                 uint32_t pixel, UINT dt_format)
{
    if (!canvas.surface || count == 0)
        return;
    // Kept uncut beside clip, so text can be aligned within the full rectangle even when only part
    // of it is repainted.
    RECT place = rect_offset(rect, canvas.origin.x, canvas.origin.y);
    RECT clip = rect_intersect(place, canvas.clip);
    if (rect_empty(clip))
        return;
    draw_text(*canvas.surface, clip, place, text, count, canvas.font, pixel, dt_format, false, 0);
}

// Direction -1 points left and 1 right; any other negative value points up, and the rest, 0
// included, down.
void canvas_arrow(ControlCanvas &canvas, const RECT &rect, int direction, uint32_t pixel)
{
    int w = rect.right - rect.left;
    int h = rect.bottom - rect.top;
    bool horizontal = direction == -1 || direction == 1;
    // The triangle's depth along its pointing axis; its base is twice that, less one.
    int depth = std::max(1, std::min(horizontal ? w / 2 : h / 2, (horizontal ? h : w) / 3));
    int cx = rect.left + w / 2;
    int cy = rect.top + h / 2;
    // In a 17 by 17 rectangle with direction -1, depth is min(8, 5) = 5 and cx is 8, so the tip is
    // at x 6 and columns 6 to 10 are 1, 3, 5, 7 and 9 pixels high.
    for (int i = 0; i < depth; ++i) {
        int half = i;  // the row i steps from the tip is 2i+1 pixels long
        if (horizontal) {
            int x = direction < 0 ? cx - depth / 2 + i : cx + depth / 2 - i;
            canvas_fill(canvas, RECT{x, cy - half, x + 1, cy + half + 1}, pixel);
        } else {
            int y = direction < 0 ? cy - depth / 2 + i : cy + depth / 2 - i;
            canvas_fill(canvas, RECT{cx - half, y, cx + half + 1, y + 1}, pixel);
        }
    }
}

TextFont control_font(HWND window)
{
    WindowObject *object = window_object(window);
    return text_font_from_handle(object ? object->font : nullptr);
}

int control_line_height(HWND window)
{
    TextFont font = control_font(window);
    int height = text_line_height(font);
    // Falls back on the font's pixel height plus two when no positive line height is reported.
    return height > 0 ? height : font.pixel_height + 2;
}

int control_text_width(HWND window, const char16_t *text, int count)
{
    if (count <= 0)
        return 0;
    return text_width(text, count, control_font(window));
}
