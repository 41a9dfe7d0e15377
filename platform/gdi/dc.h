// What the window core asks of the GDI family: device contexts on windows.
// Implemented in gdi_dc.cpp.
#pragma once

#include "platform/types.h"

// A device context that draws into the root surface of the window, with the
// origin at the window's client area and clipping to clip (client coordinates)
// and to the window itself. Deleted with release_window_dc.
HDC create_window_dc(HWND window, const RECT &clip);
void release_window_dc(HDC dc);
// Fills a rectangle of a window's client area with a brush (erasing before paint).
void fill_window_rect(HWND window, const RECT &rect, HBRUSH brush);
