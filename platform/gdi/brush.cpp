// Brushes and colours of a DC: CreateSolidBrush, FillRect, SetBkColor,
// SetTextColor, SetBkMode. Not imitated: pattern and hatched brushes.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_object.h"

// Makes solid brushes, fills rectangles with them and sets the colours and background mode of a
// DC. FillRect resolves both handles, moves the rectangle into surface coordinates, clips it, lets
// fill_surface_rect write the pixels and reports the change through dc_drew.
HBRUSH CreateSolidBrush(COLORREF colour)
{
    auto brush = std::make_unique<BrushObject>();
    brush->colour = colour & 0x00FFFFFF;
    return gdi_register(std::move(brush));
}

void fill_surface_rect(Surface &surface, const RECT &rect, uint32_t pixel)
{
    RECT r = rect_intersect(rect, RECT{0, 0, surface.width, surface.height});
    if (rect_empty(r))
        return;
    // One row pixel by pixel, the others copies of it: the display's background
    // and the erase before it are rows of a few hundred pixels at every key.
    uint32_t *first = surface.row(r.top) + r.left;
    std::fill_n(first, r.right - r.left, pixel);
    const size_t bytes = static_cast<size_t>(r.right - r.left) * sizeof(uint32_t);
    for (LONG y = r.top + 1; y < r.bottom; ++y)
        std::memcpy(surface.row(y) + r.left, first, bytes);
}

int FillRect(HDC dc, const RECT *rect, HBRUSH brush_handle)
{
    BrushObject *brush = gdi_brush(brush_handle);
    DcTarget target;
    if (!rect || !brush || !dc_target(dc, target))
        return 0;
    // A hollow brush counts as success but writes no pixel, so dc_drew is not called.
    if (brush->hollow)
        return 1;
    // With an origin of 10, a left edge of 5 becomes surface column 15 before the clip cuts it.
    RECT r = rect_intersect(rect_offset(*rect, target.origin.x, target.origin.y), target.clip);
    fill_surface_rect(*target.surface, r, pixel_from_colorref(brush->colour));
    dc_drew(dc);
    return 1;
}

COLORREF SetBkColor(HDC handle, COLORREF colour)
{
    DcObject *dc = dc_object(handle);
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->bk_colour;
    dc->bk_colour = colour & 0x00FFFFFF;
    return previous;
}

COLORREF SetTextColor(HDC handle, COLORREF colour)
{
    DcObject *dc = dc_object(handle);
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->text_colour;
    dc->text_colour = colour & 0x00FFFFFF;
    return previous;
}

int SetBkMode(HDC handle, int mode)
{
    DcObject *dc = dc_object(handle);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int previous = dc->bk_mode;
    dc->bk_mode = mode;
    return previous;
}
