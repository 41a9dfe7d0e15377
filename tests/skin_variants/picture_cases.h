// Skin-file pictures of every depth with patterns whose colour at each pixel
// is known, for the tests of both builds' drawing.
#pragma once

#include "platform/screen_geometry.h"
#include "skin/skin_fixture.h"

namespace pictures {

inline uint32_t index_1(int x, int y) { return (x / 4 + y) % 2; }
inline uint32_t index_4(int x, int y) { return (x / 3 + y) % 16; }
inline uint32_t index_8(int x, int y) { return (x + 3 * y) % 256; }
inline uint32_t index_16(int x, int y) { return (x + y) % 16; }
inline uint32_t rgb_24(int x, int y) { return RGB(x, 5 * y, 100); }

inline COLORREF entry(int k) { return RGB(k, 255 - k, (k * 7) % 256); }

inline std::vector<uint32_t> table(int n)
{
    std::vector<uint32_t> t;
    for (int k = 0; k < n; ++k)
        t.push_back(entry(k));
    return t;
}

inline BmpShape shape(int depth, int height = 20)
{
    BmpShape s;
    s.depth = depth;
    s.height = height;
    s.table_entries = depth == 24 ? 0 : 1 << depth;
    s.table = table(s.table_entries);
    s.pixel = depth == 1 ? index_1 : depth == 4 ? index_4 : depth == 8 ? index_8 : rgb_24;
    return s;
}

// The colour the picture of shape s has at (x, y), y from its top row.
inline COLORREF expected(const BmpShape &s, int x, int y)
{
    uint32_t v = s.pixel(x, y);
    return s.depth == 24 ? v : entry((int)v);
}

inline void patch_u32(Bytes &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (uint8_t)(v >> (8 * i));
}
const size_t bi_height_at = 14 + 8;  // in a BMP file
const size_t bi_compression_at = 14 + 16;

inline Bytes cut(Bytes b, size_t n)
{
    b.resize(b.size() - n);
    return b;
}

// Pixels of the picture area that differ from the picture of shape s standing at top.
inline int wrong_pixels(const Canvas &canvas, const BmpShape &s, int top)
{
    int wrong = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            wrong += canvas.at(x, top + y) != expected(s, x, y);
    return wrong;
}

}  // namespace pictures
