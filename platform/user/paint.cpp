// Painting: the invalid area of each window (one rectangle, the union of what
// was invalidated) with its erase flag, BeginPaint/EndPaint, GetDC/ReleaseDC
// and UpdateWindow. Invalidating a window also invalidates the visible children
// it overlaps, so parents paint first and children over them.
// Not imitated: regions of several rectangles, scrolling, WS_CLIPCHILDREN clipping.
#include <algorithm>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/platform_setup.h"
#include "platform/reset_hook.h"
#include "platform/user/message.h"
#include "platform/user/queue.h"
#include "platform/user/window_object.h"

namespace {

// Tracks what each window still has to repaint and turns it into WM_PAINT, either when the message
// queue asks through find_paint_message or at once through UpdateWindow. Each WindowObject holds
// its pending rectangle in its own client coordinates, valid only while has_invalid is set. A
// handler calls BeginPaint, which takes that area over and clears it, draws through a DC that
// window_dc_target maps onto the root's surface, and then calls EndPaint. In between, the paints
// stack remembers the rectangle, so that erase_background can limit its fill to it.
struct PaintUnderWay {
    HWND window;
    RECT rect;
};
std::vector<PaintUnderWay> paints;  // nested paints (UpdateWindow inside a paint) stack up

bool empty(const RECT &r) { return r.right <= r.left || r.bottom <= r.top; }

// Rectangles that do not meet give an inverted result: {0,0,10,10} with {20,0,30,10} yields left
// 20 and right 10. Callers test it with empty() before use.
RECT intersect(const RECT &a, const RECT &b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The bounding box, so gaps are included: {0,0,10,10} with {90,90,100,100} becomes {0,0,100,100}.
// Both inputs must be non-empty, or the box grows for nothing.
RECT unite(const RECT &a, const RECT &b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Where a window DC draws: into the root's surface, clipped to the window
// and its ancestors; what it drew marks the screen.
bool window_dc_target(HWND window, const RECT &dc_clip, DcTarget &out)
{
    WindowObject *root = window_object(window) ? window_object(window_root(window)) : nullptr;
    if (!root || !root->surface)
        return false;
    out.surface = root->surface.get();
    out.origin = window_offset_in_root(window);
    // dc_clip arrives relative to the window; from here on the clip is in root coordinates, the
    // same space as the offsets of the ancestors below.
    RECT clip = rect_offset(dc_clip, out.origin.x, out.origin.y);
    // A child shows only where it lies inside each of its ancestors.
    for (HWND w = window; w;) {
        WindowObject *o = window_object(w);
        if (!o)
            break;
        POINT at = window_offset_in_root(w);
        clip = rect_intersect(clip, RECT{at.x, at.y, at.x + o->rect.right - o->rect.left,
                                         at.y + o->rect.bottom - o->rect.top});
        w = o->parent;
    }
    // The last cut keeps drawing inside the surface's pixels when a window reaches past the root's
    // edge.
    out.clip = rect_intersect(clip, RECT{0, 0, out.surface->width, out.surface->height});
    return true;
}

const WindowDcHook window_dc_hook{window_dc_target, screen_changed_in};

RECT client_of(const WindowObject *w)
{
    return {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
}

// Depth first with the parent tested before its children. An invisible window ends the search for
// its whole subtree, while a filter mismatch does not: the filtered window may lie deeper.
bool find_invalid(HWND window, HWND filter, HWND *found)
{
    WindowObject *w = window_object(window);
    if (!w || !(w->style & WS_VISIBLE))
        return false;
    if (w->has_invalid && (!filter || is_window_or_child(filter, window))) {
        *found = window;
        return true;
    }
    for (HWND child : w->children)
        if (find_invalid(child, filter, found))
            return true;
    return false;
}

void paint_tree(HWND window)
{
    WindowObject *w = window_object(window);
    if (!w || !window_is_shown(window))
        return;
    if (w->has_invalid)
        SendMessageW(window, WM_PAINT, 0, 0);
    // The WM_PAINT handler may have destroyed the window, so the old pointer must not be used
    // without a new lookup.
    if (!(w = window_object(window)))
        return;
    // A copy, because a child's handler may create or destroy siblings and change the list during
    // the loop. Handles that died meanwhile are skipped by the lookup at the top.
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        paint_tree(child);
}

}  // namespace

void invalidate_area(HWND window, const RECT &rect, bool erase)
{
    WindowObject *w = window_object(window);
    if (!w)
        return;
    RECT r = intersect(rect, client_of(w));
    if (empty(r))
        return;
    w->invalid = w->has_invalid ? unite(w->invalid, r) : r;
    w->has_invalid = true;
    // An erase request sticks: a later invalidation without erase does not cancel it.
    w->erase = w->erase || erase;
    for (HWND child : w->children) {
        WindowObject *c = window_object(child);
        if (!c || !(c->style & WS_VISIBLE))
            continue;
        // A child's rect is in its parent's client coordinates, so the overlap is shifted by the
        // child's corner. With r {0,0,50,50} and a child at {40,40,80,80}, part is {40,40,50,50}
        // and the child receives {0,0,10,10}.
        RECT part = intersect(r, c->rect);
        if (empty(part))
            continue;
        invalidate_area(child,
                        {part.left - c->rect.left, part.top - c->rect.top,
                         part.right - c->rect.left, part.bottom - c->rect.top},
                        erase);
    }
}

void invalidate_window_tree(HWND window, bool erase)
{
    if (WindowObject *w = window_object(window))
        invalidate_area(window, client_of(w), erase);
}

// Only reports the window and leaves its invalid area alone, so the same WM_PAINT is found again
// until BeginPaint or ValidateRect clears it.
bool find_paint_message(HWND filter, MSG *msg)
{
    const std::vector<HWND> &tops = top_level_windows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        HWND found;
        if (find_invalid(*it, filter, &found)) {
            *msg = MSG{};
            msg->hwnd = found;
            msg->message = WM_PAINT;
            return true;
        }
    }
    return false;
}

void erase_background(HWND window)
{
    WindowObject *w = window_object(window);
    if (!w || !w->background)
        return;
    RECT r = client_of(w);
    // Searched from the newest entry, so a nested paint of the same window uses its own rectangle.
    // Outside a paint the whole client area is filled.
    for (auto it = paints.rbegin(); it != paints.rend(); ++it) {
        if (it->window == window) {
            r = it->rect;  // only what is being repainted: the rest keeps its pixels
            break;
        }
    }
    fill_window_rect(window, r, w->background, window_dc_hook);
}

static void reset_paint() { paints.clear(); }
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_paint);

BOOL InvalidateRect(HWND window, const RECT *rect, BOOL erase)
{
    if (!window) {  // every window, as the real system does for a null handle
        for (HWND h : top_level_windows())
            invalidate_window_tree(h, erase != FALSE);
        return TRUE;
    }
    WindowObject *w = window_object(window);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    RECT r = rect ? *rect : client_of(w);
    // Recorded as the caller asked for it, before clipping and even when the window is hidden.
    if (platform_keeps_records())
        platform_records().invalidated.push_back({window, r, rect == nullptr, erase != FALSE});
    if (window_is_shown(window))  // a hidden window is repainted whole when it is shown
        invalidate_area(window, r, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT *rect)
{
    WindowObject *w = window_object(window);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!w->has_invalid)
        return TRUE;
    RECT &inv = w->invalid;
    if (!rect || (rect->left <= inv.left && rect->top <= inv.top && rect->right >= inv.right &&
                  rect->bottom >= inv.bottom)) {
        w->has_invalid = false;
        w->erase = false;
        return TRUE;
    }
    // One rectangle can only shrink when the validated one covers a whole side.
    if (rect->left <= inv.left && rect->right >= inv.right) {
        // With inv {0,0,100,100}, validating {0,0,100,30} moves the top to 30. A band in the
        // middle, {0,40,100,60}, matches neither branch and leaves inv whole, which repaints too
        // much rather than too little.
        if (rect->top <= inv.top && rect->bottom > inv.top)
            inv.top = rect->bottom;
        else if (rect->bottom >= inv.bottom && rect->top < inv.bottom)
            inv.bottom = rect->top;
    } else if (rect->top <= inv.top && rect->bottom >= inv.bottom) {
        if (rect->left <= inv.left && rect->right > inv.left)
            inv.left = rect->right;
        else if (rect->right >= inv.right && rect->left < inv.right)
            inv.right = rect->left;
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT *rect, BOOL)
{
    WindowObject *w = window_object(window);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (rect)
        *rect = w->has_invalid ? w->invalid : RECT{0, 0, 0, 0};
    return w->has_invalid ? TRUE : FALSE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT *paint)
{
    WindowObject *w = window_object(window);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (!paint) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    RECT r = w->has_invalid ? w->invalid : RECT{0, 0, 0, 0};
    bool erase = w->erase;
    // Cleared before any message goes out, so whatever the erase handler invalidates stays pending
    // for another WM_PAINT.
    w->has_invalid = false;
    w->erase = false;
    *paint = PAINTSTRUCT{};
    paint->rcPaint = r;
    paint->hdc = create_window_dc(window, r, window_dc_hook);
    // Must precede WM_ERASEBKGND: erase_background looks here for the rectangle to fill.
    paints.push_back({window, r});
    if (erase && paint->hdc)
        paint->fErase = SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0)
                            ? FALSE
                            : TRUE;  // TRUE: still to be erased by the caller
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT *paint)
{
    if (!paint)
        return FALSE;
    for (auto it = paints.rbegin(); it != paints.rend(); ++it) {
        if (it->window == window) {
            // A reverse iterator's base() is one past its element, so the next one's base() is the
            // element itself. With three entries, rbegin() leads to index 2.
            paints.erase(std::next(it).base());
            break;
        }
    }
    if (paint->hdc)
        release_window_dc(paint->hdc);
    screen_changed_in(window, paint->rcPaint);
    return TRUE;
}

// Sends WM_PAINT directly, past the queue, to the window and then its descendants, and returns
// after their handlers have finished.
BOOL UpdateWindow(HWND window)
{
    if (!window_object(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    paint_tree(window);
    return TRUE;
}

HDC GetDC(HWND window)
{
    if (!window)
        window = topmost_window();  // the screen is what the topmost window shows
    WindowObject *w = window_object(window);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // Covers the whole client area and leaves the invalid area untouched, so a pending WM_PAINT
    // still comes.
    return create_window_dc(window, client_of(w), window_dc_hook);
}

int ReleaseDC(HWND, HDC dc)
{
    if (!dc)
        return 0;
    release_window_dc(dc);  // what it drew has marked the screen already
    return 1;
}
