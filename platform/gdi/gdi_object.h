// The GDI object model shared by the drawing families (device contexts,
// bitmaps, brushes, palettes, fonts, text): what an HGDIOBJ and an HDC stand for.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/recycler.h"
#include "platform/surface.h"
#include "platform/types.h"

enum class GdiType { Bitmap, Brush, Pen, Font, Palette };

struct GdiObject : Recycled {
    explicit GdiObject(GdiType t) : type(t) {}
    virtual ~GdiObject() = default;
    GdiType type;
    bool stock = false;
    int selections = 0;           // how many DCs hold it selected
    bool delete_pending = false;  // DeleteObject while selected: freed when released
};

// Bitmaps are kept true colour whatever depth they were made with.
// The pixels of a freed bitmap are kept for the next one made: the calculator
// loads its keypad picture and frees it again at every paint.
std::vector<uint32_t> spare_bitmap_pixels();
void keep_spare_bitmap_pixels(std::vector<uint32_t> &&pixels);

struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(GdiType::Bitmap) { pixels.pixels = spare_bitmap_pixels(); }
    ~BitmapObject() override { keep_spare_bitmap_pixels(std::move(pixels.pixels)); }
    // A loaded picture shares the decoded pixels until something draws on it.
    std::shared_ptr<const Surface> shared;
    const Surface &view() const { return shared ? *shared : pixels; }
    Surface &own()
    {
        if (shared) {
            pixels = *shared;
            shared.reset();
        }
        return pixels;
    }
    Surface pixels;
    WORD bits_pixel = 32;  // what GetObjectW reports
    HDC selected_into = nullptr;
};

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(GdiType::Brush) {}
    COLORREF colour = 0;
    bool hollow = false;  // NULL_BRUSH paints nothing
};

struct PenObject : GdiObject {
    PenObject() : GdiObject(GdiType::Pen) {}
    COLORREF colour = 0;
    bool hollow = false;
};

struct FontObject : GdiObject {
    FontObject() : GdiObject(GdiType::Font) {}
    LOGFONTW log{};
};

struct PaletteObject : GdiObject {
    PaletteObject() : GdiObject(GdiType::Palette) {}
    std::unique_ptr<PALETTEENTRY[]> entries;
    WORD count = 0;
};

// Takes ownership and hands out the handle the calculator sees; null (with
// ERROR_NOT_ENOUGH_MEMORY) when a test asked for the next creation to fail.
HGDIOBJ gdi_register(std::unique_ptr<GdiObject> object);
// Tests: the next GDI object creation (bitmap, brush, font, palette) fails.
void gdi_fail_next_creation();
// The largest bitmap made, in pixels: a bigger request fails as out of memory.
const long long gdi_max_bitmap_pixels = 16LL * 1024 * 1024;
// The live object behind a handle, or null (unknown, deleted or of another type).
GdiObject *gdi_object(HGDIOBJ handle);
BitmapObject *gdi_bitmap(HGDIOBJ handle);
BrushObject *gdi_brush(HGDIOBJ handle);
FontObject *gdi_font(HGDIOBJ handle);
PaletteObject *gdi_palette(HGDIOBJ handle);

struct WindowDcHook;

struct DcObject : Recycled {
    HWND window = nullptr;               // window DCs: draws into the window's root surface
    RECT clip{};                         // window DCs: client coordinates
    const WindowDcHook *hook = nullptr;  // window DCs: asked where the window is (dc.h)
    HBITMAP bitmap = nullptr;
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    COLORREF text_colour = 0x00000000;
    COLORREF bk_colour = 0x00FFFFFF;
    int bk_mode = OPAQUE;
};

DcObject *dc_object(HDC dc);
// Puts object in a DC's slot (brush, font, palette...) and returns what was there.
HGDIOBJ dc_swap_selection(HGDIOBJ &slot, HGDIOBJ object);

// Where a DC's drawing lands: the surface, where the DC's (0,0) lies in it,
// and the clip rectangle in surface coordinates (never outside the surface).
struct DcTarget {
    Surface *surface = nullptr;
    POINT origin{};
    RECT clip{};
};
// False when the DC is unknown or draws nowhere (its window is gone). A
// target only read from (the source of a copy) leaves a shared picture shared.
bool dc_target(HDC dc, DcTarget &out, bool writing = true);
// After drawing: window DCs mark the screen changed.
void dc_drew(HDC dc);

// Fills a rectangle of a surface (clipped to it) with one pixel value.
void fill_surface_rect(Surface &surface, const RECT &rect, uint32_t pixel);

// A device-independent bitmap as SetDIBitsToDevice and LoadBitmapW read it.
struct DibLayout {
    int width = 0;
    int height = 0;                    // rows, always positive
    bool top_down = false;             // negative biHeight: the first row in memory is the top one
    int bits_pixel = 0;                // 1, 4, 8 or 24
    size_t stride = 0;                 // bytes a row, padded to 4
    const uint8_t *colours = nullptr;  // RGBQUAD entries, read bytewise
    unsigned colour_count = 0;         // entries that may be indexed (at most 2^bits_pixel)
    size_t header_bytes = 0;           // header plus colour table
};
// False for what is not an uncompressed 1, 4, 8 or 24-bit DIB with DIB_RGB_COLORS.
bool dib_layout(const BITMAPINFO *info, DibLayout &out);
// The colour table as pixels (0x00RRGGBB), all 256 entries: an index past the
// table is black. Made once a call, so rows decode with one look-up a pixel.
void dib_colour_pixels(const DibLayout &dib, uint32_t out[256]);
// Pixels [from, to) of a row of the DIB as 0x00RRGGBB into out[0 .. to - from);
// colours is dib_colour_pixels' table (unused at 24 bits).
void dib_decode_row(const DibLayout &dib, const uint32_t *colours, const uint8_t *row, int from,
                    int to, uint32_t *out);
