// Logical palettes: CreatePalette, SelectPalette, RealizePalette. The
// framebuffer is true colour, so a palette is an object that can be made,
// selected and deleted (and can fail like any other), and realising it
// changes no pixel. Not imitated: the system palette, AnimatePalette.
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_object.h"

HPALETTE CreatePalette(const LOGPALETTE *palette)
{
    if (!palette || palette->palNumEntries == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_unique<PaletteObject>();
    object->count = palette->palNumEntries;
    object->entries = std::make_unique<PALETTEENTRY[]>(object->count);
    std::memcpy(object->entries.get(), palette->palPalEntry, sizeof(PALETTEENTRY) * object->count);
    return gdi_register(std::move(object));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL force_background)
{
    DcObject *object = dc_object(dc);
    if (!object || !gdi_palette(palette)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return dc_swap_selection(object->palette, palette);
}

UINT RealizePalette(HDC dc)
{
    DcObject *object = dc_object(dc);
    PaletteObject *palette = object ? gdi_palette(object->palette) : nullptr;
    if (!palette)
        return static_cast<UINT>(GDI_ERROR);
    return palette->count;  // entries "mapped": all of them, since every colour is exact
}
