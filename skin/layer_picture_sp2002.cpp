// The Smartphone 2002 build's skin-file pictures: made into a 24-bit device
// bitmap (8-bit pictures with a full 256-colour table are expanded, 24-bit
// ones used as they are) and stretched upright onto the screen. A picture
// that cannot be shown is simply not drawn, as is one so tall that the
// display would have no room for its line of text.
#include "engine/calc_state.h"
#include "skin/skin.h"

namespace {

const UINT expanded_colours = 256;
const DWORD bytes_per_pixel = 3;  // blue, green, red

// The header of any size from 40 bytes on; the colour table follows it.
const BITMAPINFOHEADER *sp2002_header(const SkinPicture &picture)
{
    if (!picture.info || picture.info_size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const BITMAPINFOHEADER *h = (const BITMAPINFOHEADER *)picture.info;
    if (h->biSize < sizeof(BITMAPINFOHEADER) || h->biSize > picture.info_size)
        return nullptr;
    return h->biWidth > 0 && h->biHeight > 0 ? h : nullptr;
}

// The 8-bit picture as 24-bit pixels, one run of width x height bytes walked
// without row padding; null when the table or the bits are short, or no memory.
BYTE *expand_pixels(const SkinPicture &picture, const BITMAPINFOHEADER *h)
{
    unsigned long long pixels = (unsigned long long)h->biWidth * (unsigned long long)h->biHeight;
    if (h->biSize + expanded_colours * sizeof(RGBQUAD) > picture.info_size ||
        pixels > picture.bits_size)
        return nullptr;
    BYTE *out = (BYTE *)LocalAlloc(LMEM_FIXED, pixels * bytes_per_pixel);
    if (!out)
        return nullptr;
    const RGBQUAD *table = (const RGBQUAD *)(picture.info + h->biSize);
    for (unsigned long long p = 0; p < pixels; ++p) {
        const RGBQUAD &c = table[picture.bits[p]];
        out[p * 3] = c.rgbBlue;
        out[p * 3 + 1] = c.rgbGreen;
        out[p * 3 + 2] = c.rgbRed;
    }
    return out;
}

}  // namespace

void draw_keypad_picture(HDC dc, RECT &rect)
{
    const SkinPicture &picture = skin.pictures[calc_state.keypad_layer];
    const BITMAPINFOHEADER *h = sp2002_header(picture);
    if (!h || !picture_leaves_display(rect, h->biHeight))
        return;
    UINT n = picture_colour_count(h);
    BYTE *expanded = nullptr;
    const BYTE *pixels = nullptr;
    if (n == expanded_colours) {
        expanded = expand_pixels(picture, h);
        pixels = expanded;
    } else if (n == 0 && h->biBitCount == 24) {
        unsigned long long need =
            (unsigned long long)h->biWidth * (unsigned long long)h->biHeight * bytes_per_pixel;
        pixels = need <= picture.bits_size ? picture.bits : nullptr;
    }
    if (!pixels)
        return;

    HBITMAP bitmap = CreateBitmap(h->biWidth, h->biHeight, 1, 24, pixels);
    HDC memory = bitmap ? CreateCompatibleDC(dc) : nullptr;
    HGDIOBJ previous = memory ? SelectObject(memory, bitmap) : nullptr;
    LONG height = 0;
    if (previous) {
        BITMAP size{};
        GetObjectW(bitmap, sizeof size, &size);
        height = size.bmHeight;
        // The rows are bottom-up: a negative source height stands them upright.
        StretchBlt(dc, 0, rect.bottom - height, size.bmWidth, height, memory, 0, height,
                   size.bmWidth, -height, SRCCOPY);
        SelectObject(memory, previous);
    }
    if (memory)
        DeleteDC(memory);
    if (bitmap)
        DeleteObject(bitmap);
    if (expanded)
        LocalFree(expanded);
    // A bitmap that could not be selected was not drawn and takes no room.
    if (previous)
        place_keypad_picture(rect, height);
}
