// What both builds need to put a keypad picture on the screen: the colour count,
// the checks that a picture's header fits its blocks, and the layout rule.
#include "engine/calc_state.h"
#include "skin/skin.h"

int keypad_top;

static void reset_keypad_top() { keypad_top = 0; }
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_keypad_top);

UINT picture_colour_count(const BITMAPINFOHEADER *info)
{
    if (info->biClrUsed)
        return info->biClrUsed & 0xFFFF;  // taken as 16 bits, as the palette count is
    switch (info->biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

const BITMAPINFOHEADER *picture_header(const SkinPicture &picture)
{
    if (!picture.info || picture.info_size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const BITMAPINFOHEADER *header = (const BITMAPINFOHEADER *)picture.info;
    return header->biSize == sizeof(BITMAPINFOHEADER) ? header : nullptr;
}

int picture_fits_blocks(const SkinPicture &picture)
{
    const BITMAPINFOHEADER *h = picture_header(picture);
    if (!h || !picture.bits || h->biCompression != BI_RGB || h->biWidth <= 0 || h->biHeight <= 0)
        return 0;
    WORD depth = h->biBitCount;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24)
        return 0;
    // The entries the copy reads: the table's count, at most one per pixel value.
    unsigned long long entries = 0;
    if (depth <= 8)
        entries = h->biClrUsed && h->biClrUsed < (1u << depth) ? h->biClrUsed : 1u << depth;
    if (sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD) > picture.info_size)
        return 0;
    unsigned long long row_bytes = ((unsigned long long)h->biWidth * depth + 31) / 32 * 4;
    return row_bytes * (unsigned long long)h->biHeight <= picture.bits_size;
}

void place_keypad_picture(RECT &rect, LONG height)
{
    keypad_top = rect.bottom - height;
    if (keypad_top < rect.top)
        keypad_top = rect.top;  // a picture taller than the window leaves no display, no less
    rect.bottom = keypad_top;
}

int picture_leaves_display(const RECT &rect, LONG height)
{
    return (long long)rect.bottom - height - rect.top >= display_text_height();
}

void show_picture_error(LPCWSTR text) { wide_copy(calc_state.entry_line, entry_line_cells, text); }
