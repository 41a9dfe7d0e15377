// Bitmaps: LoadBitmapW from RT_BITMAP resources, CreateBitmap,
// CreateCompatibleBitmap, BitBlt, StretchBlt, GetPixel, SetPixel. Every bitmap
// is kept as 32-bit pixels whatever depth it was made with.
// Not imitated: raster operations other than SRCCOPY, monochrome conversion.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_object.h"
#include "platform/kernel/resource.h"

namespace {

const size_t spare_pixel_stores = 2;  // a paint frees one picture before it loads the next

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

// Never destroyed: bitmaps still alive at exit give their pixels back to it.
std::vector<std::vector<uint32_t>> &spare_pixels()
{
    static auto *spares = [] {
        auto *kept = new std::vector<std::vector<uint32_t>>;
        kept->reserve(spare_pixel_stores);
        return kept;
    }();
    return *spares;
}

std::unique_ptr<BitmapObject> new_bitmap(int width, int height, WORD bits_pixel)
{
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->pixels.resize(width, height, 0);
    bitmap->bits_pixel = bits_pixel;
    return bitmap;
}

}  // namespace

std::vector<uint32_t> spare_bitmap_pixels()
{
    auto &spares = spare_pixels();
    if (spares.empty())
        return {};
    std::vector<uint32_t> taken = std::move(spares.back());
    spares.pop_back();
    return taken;
}

void keep_spare_bitmap_pixels(std::vector<uint32_t> &&pixels)
{
    auto &spares = spare_pixels();
    if (pixels.capacity() == 0 || spares.size() >= spare_pixel_stores)
        return;
    pixels.clear();
    spares.push_back(std::move(pixels));
}

namespace {

// The last few pictures decoded, by where their bytes lie and what they hold:
// the calculator loads its keypad picture at every paint, and decoding it was
// most of a key press's time. The bytes are compared whole, so a picture
// changed at the same address is decoded afresh.
struct DecodedPicture {
    const void *data = nullptr;
    std::vector<uint8_t> bytes;
    std::shared_ptr<const Surface> pixels;
};
const size_t decoded_pictures_kept = 8;                   // the five keypad layers and a few more
const long long decoded_picture_max_pixels = 256 * 1024;  // larger ones are decoded at every load
std::vector<DecodedPicture> decoded_pictures;             // oldest first

const DecodedPicture *find_decoded(const void *data, size_t used)
{
    for (const DecodedPicture &d : decoded_pictures)
        if (d.data == data && d.bytes.size() == used &&
            std::memcmp(d.bytes.data(), data, used) == 0)
            return &d;
    return nullptr;
}

void keep_decoded(const void *data, size_t used, const std::shared_ptr<const Surface> &pixels)
{
    auto same_place = std::find_if(decoded_pictures.begin(), decoded_pictures.end(),
                                   [data](const DecodedPicture &d) { return d.data == data; });
    if (same_place != decoded_pictures.end())
        decoded_pictures.erase(same_place);
    else if (decoded_pictures.size() == decoded_pictures_kept)
        decoded_pictures.erase(decoded_pictures.begin());
    const uint8_t *bytes = static_cast<const uint8_t *>(data);
    decoded_pictures.push_back({data, std::vector<uint8_t>(bytes, bytes + used), pixels});
}

void decode_rows(const DibLayout &dib, const uint8_t *rows, Surface &out)
{
    uint32_t colours[256];
    dib_colour_pixels(dib, colours);
    for (int y = 0; y < dib.height; ++y) {
        int stored = dib.top_down ? y : dib.height - 1 - y;
        const uint8_t *row = rows + static_cast<size_t>(stored) * dib.stride;
        dib_decode_row(dib, colours, row, 0, dib.width, out.row(y));
    }
}

// A packed DIB (header, colour table, rows), checked against its size first.
HBITMAP bitmap_from_packed_dib(const void *data, DWORD size)
{
    DibLayout dib;
    if (!data || size < sizeof(BITMAPINFOHEADER) ||
        !dib_layout(static_cast<const BITMAPINFO *>(data), dib))
        return nullptr;
    size_t used = dib.header_bytes + dib.stride * static_cast<size_t>(dib.height);
    if (!size_allowed(dib.width, dib.height) || used > size)
        return nullptr;
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->bits_pixel = static_cast<WORD>(dib.bits_pixel);
    if (const DecodedPicture *known = find_decoded(data, used)) {
        bitmap->shared = known->pixels;
    } else if (static_cast<long long>(dib.width) * dib.height <= decoded_picture_max_pixels) {
        auto decoded = std::make_shared<Surface>();
        decoded->resize(dib.width, dib.height, 0);
        decode_rows(dib, static_cast<const uint8_t *>(data) + dib.header_bytes, *decoded);
        bitmap->shared = decoded;
        keep_decoded(data, used, bitmap->shared);
    } else {
        bitmap->pixels.resize(dib.width, dib.height, 0);
        decode_rows(dib, static_cast<const uint8_t *>(data) + dib.header_bytes, bitmap->pixels);
    }
    return gdi_register(std::move(bitmap));
}

// One axis of a stretch: the source coordinate for destination step i, so that a
// negative source extent walks backwards (the mirror).
inline long long source_step(long long origin, long long extent, long long i, long long dest_extent)
{
    long long numerator = (2 * i + 1) * extent;  // centre of the destination pixel
    long long d = 2 * dest_extent;
    long long q = numerator / d;
    if (numerator % d != 0 && numerator < 0)
        --q;  // floor, also for the mirrored direction
    return origin + q;
}

// Equal sizes between two surfaces (the keypad pictures, every BitBlt): each
// destination row is one copy from one source row, walked upwards when
// mirrored. Rows and columns outside the source clip stay as they were.
void copy_rows(const DcTarget &to, const DcTarget &from, const RECT &dest_rect, int x, int y,
               int sx, int sy, bool mirrored)
{
    // Source column of destination column c is c + shift, of row r is r + shift or shift - r.
    long long shift_x = static_cast<long long>(sx) + from.origin.x - to.origin.x - x;
    long long left = std::max<long long>(dest_rect.left, from.clip.left - shift_x);
    long long right = std::min<long long>(dest_rect.right, from.clip.right - shift_x);
    if (left >= right)
        return;
    size_t bytes = static_cast<size_t>(right - left) * sizeof(uint32_t);
    for (LONG dy = dest_rect.top; dy < dest_rect.bottom; ++dy) {
        long long i = dy - to.origin.y - y;  // the step of the destination row
        long long row = (mirrored ? sy - 1 - i : sy + i) + from.origin.y;
        if (row < from.clip.top || row >= from.clip.bottom)
            continue;
        std::memcpy(to.surface->row(dy) + left,
                    from.surface->row(static_cast<int>(row)) + (left + shift_x), bytes);
    }
}

// Any scale: each destination pixel takes the source pixel under its centre.
void stretch_pixels(const DcTarget &to, const DcTarget &from, const RECT &dest_rect, int x, int y,
                    int width, int height, int sx, int sy, int swidth, int sheight)
{
    int cols = dest_rect.right - dest_rect.left;
    std::vector<long long> column(cols);
    for (int c = 0; c < cols; ++c) {
        column[c] =
            source_step(sx, swidth, dest_rect.left - to.origin.x - x + c, width) + from.origin.x;
        if (column[c] < from.clip.left || column[c] >= from.clip.right)
            column[c] = -1;  // outside the source: the destination pixel stays
    }
    // Copy the source region first, so a copy within one surface reads what was there before.
    std::vector<uint32_t> copied(static_cast<size_t>(cols) * (dest_rect.bottom - dest_rect.top));
    std::vector<const uint32_t *> source_row(dest_rect.bottom - dest_rect.top);
    for (LONG dy = dest_rect.top; dy < dest_rect.bottom; ++dy) {
        long long row = source_step(sy, sheight, dy - to.origin.y - y, height) + from.origin.y;
        if (row < from.clip.top || row >= from.clip.bottom)
            continue;
        const uint32_t *in = from.surface->row(static_cast<int>(row));
        uint32_t *at = copied.data() + static_cast<size_t>(dy - dest_rect.top) * cols;
        for (int c = 0; c < cols; ++c)
            if (column[c] >= 0)
                at[c] = in[column[c]];
        source_row[dy - dest_rect.top] = in;
    }
    for (LONG dy = dest_rect.top; dy < dest_rect.bottom; ++dy) {
        if (!source_row[dy - dest_rect.top])
            continue;
        uint32_t *out = to.surface->row(dy) + dest_rect.left;
        const uint32_t *at = copied.data() + static_cast<size_t>(dy - dest_rect.top) * cols;
        for (int c = 0; c < cols; ++c)
            if (column[c] >= 0)
                out[c] = at[c];
    }
}

bool stretch(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
             int sheight)
{
    DcTarget to, from;
    if (!dc_target(dest, to) || !dc_target(source, from, false))
        return false;
    if (width < 0) {  // a mirrored destination is a mirrored source
        x += width, width = -width;
        sx += swidth, swidth = -swidth;
    }
    if (height < 0) {
        y += height, height = -height;
        sy += sheight, sheight = -sheight;
    }
    if (width == 0 || height == 0 || swidth == 0 || sheight == 0)
        return true;
    RECT dest_rect = rect_intersect(
        rect_offset(RECT{x, y, x + width, y + height}, to.origin.x, to.origin.y), to.clip);
    if (rect_empty(dest_rect))
        return true;
    // Row copies would overwrite what a copy within one surface has still to read.
    bool rows_only =
        swidth == width && (sheight == height || sheight == -height) && to.surface != from.surface;
    if (rows_only)
        copy_rows(to, from, dest_rect, x, y, sx, sy, sheight < 0);
    else
        stretch_pixels(to, from, dest_rect, x, y, width, height, sx, sy, swidth, sheight);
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
    if (bits) {
        const uint8_t *in = static_cast<const uint8_t *>(bits);
        size_t step = bits_pixel / 8;  // packed rows: see gdi.h
        for (int y = 0; y < height; ++y) {
            uint32_t *out = bitmap->pixels.row(y);
            for (int x = 0; x < width; ++x, in += step)
                out[x] = (uint32_t(in[2]) << 16) | (uint32_t(in[1]) << 8) | in[0];
        }
    }
    return gdi_register(std::move(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    DcTarget target;
    if (!dc_target(dc, target, false)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!size_allowed(width, height))
        return nullptr;
    return gdi_register(new_bitmap(width, height, 32));
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop)
{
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

namespace {

// The pixel of a DC at (x, y), or null outside its clipping.
uint32_t *clipped_pixel(HDC dc, int x, int y, bool writing)
{
    DcTarget target;
    if (!dc_target(dc, target, writing))
        return nullptr;
    long long px = static_cast<long long>(x) + target.origin.x,
              py = static_cast<long long>(y) + target.origin.y;
    if (px < target.clip.left || px >= target.clip.right || py < target.clip.top ||
        py >= target.clip.bottom)
        return nullptr;
    return target.surface->row(static_cast<int>(py)) + px;
}

}  // namespace

COLORREF GetPixel(HDC dc, int x, int y)
{
    const uint32_t *pixel = clipped_pixel(dc, x, y, false);
    return pixel ? colorref_from_pixel(*pixel) : CLR_INVALID;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    uint32_t *pixel = clipped_pixel(dc, x, y, true);
    if (!pixel)
        return CLR_INVALID;
    *pixel = pixel_from_colorref(colour & 0x00FFFFFF);
    dc_drew(dc);
    return colour & 0x00FFFFFF;
}
