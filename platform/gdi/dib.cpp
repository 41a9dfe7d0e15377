// Device-independent bitmaps: SetDIBitsToDevice, and the DIB reading that
// LoadBitmapW shares. Uncompressed 1, 4, 8 bits with a colour table and 24
// bits without, bottom-up or top-down rows padded to 4 bytes.
// Not imitated: compressed DIBs, 16 and 32 bits, DIB_PAL_COLORS.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_object.h"

bool dib_layout(const BITMAPINFO *info, DibLayout &out)
{
    if (!info)
        return false;
    BITMAPINFOHEADER h;
    std::memcpy(&h, info, sizeof h);  // a header inside a file's bytes need not be aligned
    int bits = h.biBitCount;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biCompression != BI_RGB || h.biWidth <= 0 ||
        h.biHeight == 0 || h.biHeight == INT32_MIN ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24))
        return false;
    out.width = h.biWidth;
    out.top_down = h.biHeight < 0;
    out.height = out.top_down ? -h.biHeight : h.biHeight;
    out.bits_pixel = bits;
    out.stride = ((static_cast<size_t>(out.width) * bits + 31) / 32) * 4;
    unsigned table = 0;
    if (bits <= 8) {
        unsigned most = 1u << bits;
        table = h.biClrUsed ? std::min<unsigned>(h.biClrUsed, most) : most;
    }
    out.colours = reinterpret_cast<const uint8_t *>(info) + h.biSize;
    out.colour_count = table;
    out.header_bytes = h.biSize + static_cast<size_t>(h.biClrUsed ? h.biClrUsed : table) *
                                      4;  // a 24-bit DIB may carry a table too
    return true;
}

void dib_colour_pixels(const DibLayout &dib, uint32_t out[256])
{
    std::fill(out, out + 256, 0u);
    for (unsigned i = 0; i < dib.colour_count; ++i) {
        const uint8_t *c = dib.colours + static_cast<size_t>(i) * 4;  // blue, green, red, reserved
        out[i] = (uint32_t(c[2]) << 16) | (uint32_t(c[1]) << 8) | c[0];
    }
}

void dib_decode_row(const DibLayout &dib, const uint32_t *colours, const uint8_t *row, int from,
                    int to, uint32_t *out)
{
    switch (dib.bits_pixel) {
    case 24:
        for (const uint8_t *p = row + static_cast<size_t>(from) * 3; from < to; ++from, p += 3)
            *out++ = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];  // blue, green, red
        break;
    case 8:
        for (; from < to; ++from)
            *out++ = colours[row[from]];
        break;
    case 4:
        for (; from < to; ++from)
            *out++ = colours[(row[from / 2] >> (from % 2 ? 0 : 4)) &
                             0x0F];  // the high nibble is the left pixel
        break;
    default:
        for (; from < to; ++from)
            *out++ = colours[(row[from / 8] >> (7 - from % 8)) & 1];
        break;
    }
}

// Source coordinates have their origin at the DIB's lower-left corner, as on
// the real system; bits holds scan_lines rows starting at row start_scan.
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sx, int sy,
                      UINT start_scan, UINT scan_lines, const void *bits, const BITMAPINFO *info,
                      UINT usage)
{
    DibLayout dib;
    DcTarget target;
    if (!bits || usage != DIB_RGB_COLORS || !dib_layout(info, dib) || !dc_target(dc, target))
        return 0;
    if (start_scan >= static_cast<UINT>(dib.height) || scan_lines == 0 ||
        (dib.top_down && start_scan))
        return 0;  // a top-down DIB comes whole
    long long first = start_scan;
    long long last = std::min<long long>(static_cast<long long>(start_scan) + scan_lines,
                                         dib.height);  // rows [first, last) from the bottom
    long long w = std::min<long long>(width, dib.width), h = height;
    const uint8_t *base = static_cast<const uint8_t *>(bits);
    Surface &surface = *target.surface;
    const RECT &clip = target.clip;
    uint32_t colours[256];
    dib_colour_pixels(dib, colours);
    for (long long r = std::max<long long>(first, sy); r < std::min<long long>(last, sy + h); ++r) {
        long long dy = y + (sy + h - 1 - r) + target.origin.y;
        if (dy < clip.top || dy >= clip.bottom)
            continue;
        long long stored = dib.top_down ? (dib.height - 1 - r) - first : r - first;
        const uint8_t *row = base + static_cast<size_t>(stored) * dib.stride;
        uint32_t *out = surface.row(static_cast<int>(dy));
        long long left = std::max<long long>({0, sx, clip.left - target.origin.x - x + sx});
        long long right =
            std::min<long long>({dib.width, sx + w, clip.right - target.origin.x - x + sx});
        if (left < right)
            dib_decode_row(dib, colours, row, static_cast<int>(left), static_cast<int>(right),
                           out + (x + target.origin.x + (left - sx)));
    }
    dc_drew(dc);
    return static_cast<int>(last - first);
}
