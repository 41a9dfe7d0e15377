// Bitmaps: LoadBitmapW from RT_BITMAP resources, CreateBitmap,
// CreateCompatibleBitmap, BitBlt, StretchBlt, GetPixel, SetPixel. Every bitmap
// is kept as 32-bit pixels whatever depth it was made with.
// Not imitated: raster operations other than SRCCOPY, monochrome conversion.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi.h"
#include "platform/internal/gdi_object.h"
#include "platform/resource.h"

namespace {

// Makes bitmaps and copies pixels between device contexts. The creating functions pass
// size_allowed before new_bitmap allocates, then hand the finished object to gdi_register. BitBlt
// and StretchBlt both end in stretch, which works back from destination pixels to source pixels.
// Device context calls get a surface, origin and clip from dc_target and test against the clip
// before touching a row, since rows are not bounds-checked; those that write pixels then call
// dc_drew.
bool size_allowed(int width, int height)
{
    if (width <= 0 || height <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (static_cast<long long>(width) * height > gdi_max_bitmap_pixels) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    return true;
}

// Starts out black, not with resize's white default. bits_pixel is only recorded and does not
// affect the storage.
std::unique_ptr<BitmapObject> new_bitmap(int width, int height, WORD bits_pixel)
{
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->pixels.resize(width, height, 0);
    bitmap->bits_pixel = bits_pixel;
    return bitmap;
}

// A packed DIB (header, colour table, rows), checked against its size first.
HBITMAP bitmap_from_packed_dib(const void *data, DWORD size)
{
    DibLayout dib;
    // The order matters: the data must be long enough for a header before dib_layout reads one.
    if (!data || size < sizeof(BITMAPINFOHEADER) || !dib_layout(static_cast<const BITMAPINFO *>(data), dib))
        return nullptr;
    // size_allowed comes first so that the height is known to be positive when it is converted to
    // size_t for the byte count.
    if (!size_allowed(dib.width, dib.height) ||
        dib.header_bytes + dib.stride * static_cast<size_t>(dib.height) > size)
        return nullptr;
    auto bitmap = new_bitmap(dib.width, dib.height, static_cast<WORD>(dib.bits_pixel));
    const uint8_t *rows = static_cast<const uint8_t *>(data) + dib.header_bytes;
    for (int y = 0; y < dib.height; ++y) {
        // Rows are stored bottom-up unless top_down is set: with a height of 3, output row 0 comes
        // from stored row 2.
        int stored = dib.top_down ? y : dib.height - 1 - y;
        const uint8_t *row = rows + static_cast<size_t>(stored) * dib.stride;
        uint32_t *out = bitmap->pixels.row(y);
        for (int x = 0; x < dib.width; ++x)
            out[x] = dib_pixel(dib, row, x);
    }
    return gdi_register(std::move(bitmap));
}

// One axis of a stretch: the source coordinate for destination step i, so that a
// negative source extent walks backwards (the mirror).
inline long long source_step(long long origin, long long extent, long long i, long long dest_extent)
{
    // Shrinking 4 pixels to 2 picks sources 1 and 3; doubling 2 to 4 picks 0, 0, 1, 1. dest_extent
    // must be positive, which stretch ensures.
    long long numerator = (2 * i + 1) * extent;  // centre of the destination pixel
    long long d = 2 * dest_extent;
    long long q = numerator / d;
    // Division truncates towards zero. With origin 4, extent -4 and 4 steps, the floor gives 3, 2,
    // 1, 0; truncation would give 4, 3, 2, 1, one pixel off.
    if (numerator % d != 0 && numerator < 0)
        --q;  // floor, also for the mirrored direction
    return origin + q;
}

bool stretch(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
             int sheight)
{
    DcTarget to, from;
    if (!dc_target(dest, to) || !dc_target(source, from))
        return false;
    // x = 10 with width -4 becomes x = 6 with width 4, and a source of 0 with extent 4 becomes 4
    // with extent -4. Each position must move before its extent changes sign.
    if (width < 0) {  // a mirrored destination is a mirrored source
        x += width, width = -width;
        sx += swidth, swidth = -swidth;
    }
    if (height < 0) {
        y += height, height = -height;
        sy += sheight, sheight = -sheight;
    }
    // An empty copy succeeds without drawing; it also keeps a zero extent out of source_step's
    // division.
    if (width == 0 || height == 0 || swidth == 0 || sheight == 0)
        return true;
    // Copy the source region first, so a copy within one surface reads what was there before.
    RECT dest_rect = rect_intersect(rect_offset(RECT{x, y, x + width, y + height}, to.origin.x, to.origin.y),
                                    to.clip);
    if (rect_empty(dest_rect))
        return true;
    int cols = dest_rect.right - dest_rect.left;
    std::vector<long long> column(cols);
    // Source columns are the same for each row, so they are worked out once. Steps count from the
    // unclipped x, so clipping the left edge does not shift or rescale the picture.
    for (int c = 0; c < cols; ++c)
        column[c] = source_step(sx, swidth, dest_rect.left - to.origin.x - x + c, width) + from.origin.x;
    std::vector<uint32_t> copied(static_cast<size_t>(cols) * (dest_rect.bottom - dest_rect.top));
    // Marks the pixels that had a source inside the source clip. A flag is needed because 0 is a
    // valid colour, black; unmarked destination pixels keep what they had.
    std::vector<bool> present(copied.size());
    for (LONG dy = dest_rect.top; dy < dest_rect.bottom; ++dy) {
        long long row = source_step(sy, sheight, dy - to.origin.y - y, height) + from.origin.y;
        if (row < from.clip.top || row >= from.clip.bottom)
            continue;
        const uint32_t *in = from.surface->row(static_cast<int>(row));
        size_t at = static_cast<size_t>(dy - dest_rect.top) * cols;
        for (int c = 0; c < cols; ++c)
            if (column[c] >= from.clip.left && column[c] < from.clip.right) {
                copied[at + c] = in[column[c]];
                present[at + c] = true;
            }
    }
    for (LONG dy = dest_rect.top; dy < dest_rect.bottom; ++dy) {
        uint32_t *out = to.surface->row(dy) + dest_rect.left;
        size_t at = static_cast<size_t>(dy - dest_rect.top) * cols;
        for (int c = 0; c < cols; ++c)
            if (present[at + c])
                out[c] = copied[at + c];
    }
    dc_drew(dest);
    return true;
}

}  // namespace

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name)
{
    HRSRC found = FindResourceW(reinterpret_cast<HMODULE>(instance), name, RT_BITMAP);
    if (!found)
        return nullptr;
    HGLOBAL loaded = LoadResource(reinterpret_cast<HMODULE>(instance), found);
    const void *data = loaded ? LockResource(loaded) : nullptr;
    // A failed load passes null on, which bitmap_from_packed_dib turns into a null handle. The
    // pixels are copied, so the bitmap does not depend on the resource's memory.
    return bitmap_from_packed_dib(data, SizeofResource(reinterpret_cast<HMODULE>(instance), found));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_pixel, const void *bits)
{
    if (planes != 1 || (bits_pixel != 24 && bits_pixel != 32)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!size_allowed(width, height))
        return nullptr;
    auto bitmap = new_bitmap(width, height, static_cast<WORD>(bits_pixel));
    // Without bits the bitmap stays black.
    if (bits) {
        const uint8_t *in = static_cast<const uint8_t *>(bits);
        size_t step = bits_pixel / 8;  // packed rows: see gdi.h
        for (int y = 0; y < height; ++y) {
            uint32_t *out = bitmap->pixels.row(y);
            // Bytes come in blue, green, red order, and a fourth one is skipped. The input pointer
            // runs on across rows without padding: 3 pixels at 24 bits take 9 bytes.
            for (int x = 0; x < width; ++x, in += step)
                out[x] = (uint32_t(in[2]) << 16) | (uint32_t(in[1]) << 8) | in[0];
        }
    }
    return gdi_register(std::move(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    DcTarget target;
    // The device context is only checked for being usable; the new bitmap is 32-bit whatever it
    // draws on.
    if (!dc_target(dc, target)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!size_allowed(width, height))
        return nullptr;
    return gdi_register(new_bitmap(width, height, 32));
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop)
{
    // Negative extents are refused here because stretch would take them as mirroring. With equal
    // extents, source_step maps step i to exactly i, a plain copy.
    if (rop != SRCCOPY || width < 0 || height < 0)
        return FALSE;
    return stretch(dest, x, y, width, height, source, sx, sy, width, height) ? TRUE : FALSE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
                int swidth, int sheight, DWORD rop)
{
    if (rop != SRCCOPY)
        return FALSE;
    return stretch(dest, x, y, width, height, source, sx, sy, swidth, sheight) ? TRUE : FALSE;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    DcTarget target;
    if (!dc_target(dc, target))
        return CLR_INVALID;
    // Added in 64 bits so that a coordinate near the int limit cannot overflow and slip past the
    // clip test.
    long long px = static_cast<long long>(x) + target.origin.x, py = static_cast<long long>(y) + target.origin.y;
    if (px < target.clip.left || px >= target.clip.right || py < target.clip.top || py >= target.clip.bottom)
        return CLR_INVALID;
    return colorref_from_pixel(target.surface->row(static_cast<int>(py))[px]);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    DcTarget target;
    if (!dc_target(dc, target))
        return CLR_INVALID;
    long long px = static_cast<long long>(x) + target.origin.x, py = static_cast<long long>(y) + target.origin.y;
    if (px < target.clip.left || px >= target.clip.right || py < target.clip.top || py >= target.clip.bottom)
        return CLR_INVALID;
    target.surface->row(static_cast<int>(py))[px] = pixel_from_colorref(colour & 0x00FFFFFF);
    dc_drew(dc);
    // Returns the colour as stored, without the top byte.
    return colour & 0x00FFFFFF;
}
