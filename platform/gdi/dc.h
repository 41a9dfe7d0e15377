// What the window manager asks of the GDI family: device contexts on windows.
// A window DC knows its window only by handle: where the window's pixels are,
// and that something was drawn on them, it asks the hook the window manager
// hands it with the DC (as a Windows-like layer sets a DC hook), so that gdi
// calls nothing of the window manager. Implemented in dc.cpp.
#pragma once

#include "platform/gdi/gdi_object.h"
#include "platform/types.h"

struct WindowDcHook {
    // Where drawing through a DC of window with clip (client coordinates)
    // lands: the surface holding the window's pixels, its client area's origin
    // there, and clip made surface coordinates and cut to the window, its
    // ancestors and the surface. False when the window draws nowhere (gone).
    bool (*target)(HWND window, const RECT &clip, DcTarget &out);
    // Something was drawn through a DC of window with clip (client coordinates).
    void (*drew)(HWND window, const RECT &clip);
};

// A device context that draws into the root surface of the window, with the
// origin at the window's client area and clipping to clip (client coordinates)
// and to the window itself. Deleted with release_window_dc. hook outlives it.
HDC create_window_dc(HWND window, const RECT &clip, const WindowDcHook &hook);
void release_window_dc(HDC dc);
// Fills a rectangle of a window's client area with a brush (erasing before paint).
void fill_window_rect(HWND window, const RECT &rect, HBRUSH brush, const WindowDcHook &hook);
