// A block of 32-bit pixels (0x00RRGGBB, rows top-down): what windows, bitmaps,
// the screen and the hosts' frames are drawn into; and the rectangles of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/types.h"

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    void resize(int w, int h, uint32_t fill = 0x00FFFFFF)
    {
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), fill);
    }
    uint32_t *row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint32_t *row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
};

// COLORREF (0x00BBGGRR) and pixels (0x00RRGGBB) are mirror images of each other.
inline uint32_t pixel_from_colorref(uint32_t c)
{
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline uint32_t colorref_from_pixel(uint32_t p) { return pixel_from_colorref(p); }

// Rectangle helpers of the drawing code (empty = right <= left or bottom <= top).
inline bool rect_empty(const RECT &r) { return r.right <= r.left || r.bottom <= r.top; }
inline RECT rect_intersect(const RECT &a, const RECT &b)
{
    RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (rect_empty(r))
        r = RECT{0, 0, 0, 0};
    return r;
}
inline RECT rect_offset(RECT r, LONG dx, LONG dy)
{
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
