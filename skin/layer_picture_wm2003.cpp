// The calculator build's skin-file pictures: set to the device through a
// logical palette made from the picture's colour table, 176 columns always.
// A picture that cannot be shown says so in the entry line; one so tall that
// the display would have no room for that line is refused as of a wrong format.
#include "engine/calc_state.h"
#include "skin/skin.h"

namespace {

const int drawn_width = GetSystemMetrics(SM_CXSCREEN);  // whatever the picture's header says
const int cube_palette_size = 256;

void fill_cube_palette(LOGPALETTE *palette)
{
    // 8 levels of red varying fastest, then 8 of green, then 4 of blue.
    for (int k = 0; k < cube_palette_size; ++k) {
        PALETTEENTRY &e = palette->palPalEntry[k];
        e.peRed = (BYTE)(32 * (k % 8));
        e.peGreen = (BYTE)(32 * ((k / 8) % 8));
        e.peBlue = (BYTE)(64 * (k / 64));
        e.peFlags = 0;
    }
}

}  // namespace

HPALETTE make_skin_palette(const SkinPicture &picture)
{
    const BITMAPINFOHEADER *info = picture_header(picture);
    if (!info)
        return nullptr;
    UINT n = picture_colour_count(info);
    UINT entries = n;
    if (n == 0) {
        if (info->biBitCount != 24)
            return nullptr;
        entries = cube_palette_size;
    }
    LOGPALETTE *palette = (LOGPALETTE *)LocalAlloc(LPTR, (entries + 2) * sizeof(PALETTEENTRY));
    if (!palette)
        return nullptr;
    palette->palVersion = 0x300;
    palette->palNumEntries = (WORD)entries;
    if (n) {
        // Only the entries the info block holds are read; the others stay
        // black, and the copy refuses a picture whose pixels would need them.
        UINT held = (picture.info_size - sizeof(BITMAPINFOHEADER)) / sizeof(RGBQUAD);
        const RGBQUAD *table = (const RGBQUAD *)(picture.info + sizeof(BITMAPINFOHEADER));
        for (UINT k = 0; k < n && k < held; ++k)
            palette->palPalEntry[k] =
                PALETTEENTRY{table[k].rgbRed, table[k].rgbGreen, table[k].rgbBlue, 0};
    } else {
        fill_cube_palette(palette);
    }
    HPALETTE made = CreatePalette(palette);
    LocalFree(palette);
    return made;
}

void draw_keypad_picture(HDC dc, RECT &rect)
{
    const SkinPicture &picture = skin.pictures[calc_state.keypad_layer];
    HPALETTE palette = make_skin_palette(picture);
    if (!palette) {
        show_picture_error(translated_text(u"Не могу создать палитру"));
        return;
    }
    if (!picture_leaves_display(rect, picture_header(picture)->biHeight)) {
        DeleteObject(palette);
        show_picture_error(
            translated_text(u"Неверный формат скина"));  // nothing drawn: the display shows it
        return;
    }
    HPALETTE previous = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    const BITMAPINFOHEADER *info = picture_header(picture);
    LONG height = info->biHeight;
    // Nothing outside the picture's own blocks is read: one that does not fit
    // its header fails like a refused copy.
    int lines =
        picture_fits_blocks(picture)
            ? SetDIBitsToDevice(dc, 0, rect.bottom - height, drawn_width, height, 0, 0, 0, height,
                                picture.bits, (const BITMAPINFO *)picture.info, DIB_RGB_COLORS)
            : 0;
    if (previous)
        SelectPalette(dc, previous, FALSE);
    DeleteObject(palette);
    if (lines == 0 || lines == GDI_ERROR)
        show_picture_error(translated_text(u"Неверный формат скина"));
    place_keypad_picture(rect, height > 0 ? height : 0);
}
