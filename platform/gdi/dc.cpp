// Device contexts and the GDI object table: window DCs (BeginPaint, GetDC),
// memory DCs, SelectObject, DeleteObject, GetStockObject, GetObjectW.
// Not imitated: mapping modes, regions, pens that draw, DC save/restore.
#include <cstring>
#include <unordered_map>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_object.h"
#include "platform/gdi/text.h"
#include "platform/reset_hook.h"

namespace {

// Tables of what is alive, by handle; their nodes are recycled, as a paint
// makes and frees DCs and brushes.
template <class T>
using LiveTable = std::unordered_map<T *, std::unique_ptr<T>, std::hash<T *>, std::equal_to<T *>,
                                     RecyclingAllocator<std::pair<T *const, std::unique_ptr<T>>>>;

// Owns the GDI objects, stock ones included: a handle is good while its address is a key here. As
// a local static it is built on first use.
LiveTable<GdiObject> &live_objects()
{
    static LiveTable<GdiObject> objects;
    return objects;
}

LiveTable<DcObject> &live_dcs()
{
    static LiveTable<DcObject> dcs;
    return dcs;
}

// A handle is the object's own address. Lookups only compare it with a table's keys before they
// use it, so an unknown one is not dereferenced.
HGDIOBJ handle_of(GdiObject *object) { return reinterpret_cast<HGDIOBJ>(object); }
HDC handle_of(DcObject *dc) { return reinterpret_cast<HDC>(dc); }

// One-shot switch, cleared by the gdi_register call it makes fail. keep() does not look at it, so
// building stock objects neither fails nor uses it up.
bool fail_next_creation = false;

// platform_reset forgets every DC and object a test made; stock objects stay.
void reset_gdi()
{
    // The DCs go without let_go, so the selections they counted are not given back; the loop below
    // zeroes the surviving stock objects' counts instead.
    live_dcs().clear();
    for (auto it = live_objects().begin(); it != live_objects().end();) {
        GdiObject *o = it->first;
        // Stock objects have to survive because stock() and default_bitmap() build them once and
        // keep the handles in statics, which would otherwise name freed objects.
        if (o->stock) {
            o->selections = 0;
            ++it;
        } else {
            it = live_objects().erase(it);
        }
    }
    fail_next_creation = false;
}
[[maybe_unused]] const int reset_added = add_reset_hook(reset_gdi);

HGDIOBJ keep(std::unique_ptr<GdiObject> object)
{
    GdiObject *raw = object.get();
    live_objects().emplace(raw, std::move(object));
    return handle_of(raw);
}

HGDIOBJ make_stock(std::unique_ptr<GdiObject> object)
{
    object->stock = true;
    return keep(std::move(object));
}

HGDIOBJ stock_brush(COLORREF colour, bool hollow)
{
    auto brush = std::make_unique<BrushObject>();
    brush->colour = colour;
    brush->hollow = hollow;
    return make_stock(std::move(brush));
}

HGDIOBJ stock_pen(COLORREF colour, bool hollow)
{
    auto pen = std::make_unique<PenObject>();
    pen->colour = colour;
    pen->hollow = hollow;
    return make_stock(std::move(pen));
}

HGDIOBJ stock_system_font()
{
    auto font = std::make_unique<FontObject>();
    font->log.lfHeight = -12;        // the phone's system font: 12-pixel characters
    font->log.lfWeight = FW_NORMAL;  // no face name: the font family of the text stack
    return make_stock(std::move(font));
}

HGDIOBJ stock_palette()
{
    // The 20 reserved colours of the default palette.
    // clang-format off
    static const PALETTEENTRY colours[20] = {
        {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
        {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
        {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
        {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
        {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
    };
    // clang-format on
    auto palette = std::make_unique<PaletteObject>();
    palette->count = 20;
    palette->entries = std::make_unique<PALETTEENTRY[]>(20);
    std::memcpy(palette->entries.get(), colours, sizeof colours);
    return make_stock(std::move(palette));
}

// The 1x1 bitmap a new memory DC holds until the program selects its own.
HGDIOBJ default_bitmap()
{
    static HGDIOBJ bitmap = [] {
        auto b = std::make_unique<BitmapObject>();
        b->pixels.resize(1, 1, 0);
        b->bits_pixel = 1;
        return make_stock(std::move(b));
    }();
    return bitmap;
}

// Indexed directly by the stock constants, DEFAULT_PALETTE being the last slot. An index the
// constructor does not fill stays null, and GetStockObject returns null for it.
struct StockTable {
    HGDIOBJ objects[DEFAULT_PALETTE + 1]{};
    StockTable()
    {
        objects[WHITE_BRUSH] = stock_brush(RGB(255, 255, 255), false);
        objects[LTGRAY_BRUSH] = stock_brush(RGB(192, 192, 192), false);
        objects[GRAY_BRUSH] = stock_brush(RGB(128, 128, 128), false);
        objects[DKGRAY_BRUSH] = stock_brush(RGB(64, 64, 64), false);
        objects[BLACK_BRUSH] = stock_brush(RGB(0, 0, 0), false);
        objects[NULL_BRUSH] = stock_brush(0, true);
        objects[WHITE_PEN] = stock_pen(RGB(255, 255, 255), false);
        objects[BLACK_PEN] = stock_pen(RGB(0, 0, 0), false);
        objects[NULL_PEN] = stock_pen(0, true);
        objects[SYSTEM_FONT] = stock_system_font();
        objects[DEFAULT_PALETTE] = stock_palette();
    }
};

const StockTable &stock()
{
    static const StockTable table;
    return table;
}

void destroy_object(GdiObject *object) { live_objects().erase(object); }

// Counts one selection by a DC; let_go takes it back when the slot changes or the DC is deleted. A
// handle not in the table is ignored.
void hold(HGDIOBJ handle)
{
    if (GdiObject *o = gdi_object(handle))
        ++o->selections;
}

// A DC lets go of an object; one deleted meanwhile is freed now.
void let_go(HGDIOBJ handle)
{
    GdiObject *o = gdi_object(handle);
    if (!o)
        return;
    --o->selections;
    // Clearing the owner lets another DC take the bitmap. Stock bitmaps are shared and have no
    // owner recorded.
    if (o->type == GdiType::Bitmap && !o->stock)
        static_cast<BitmapObject *>(o)->selected_into = nullptr;
    // A brush selected into two DCs and then deleted has selections 2 and the mark set: the first
    // let_go leaves 1 and keeps it, the second reaches 0 and frees it.
    if (o->selections <= 0 && o->delete_pending)
        destroy_object(o);
}

// Makes both kinds of DC; a null window marks a memory DC, here and wherever the two are told
// apart. The initial selections are counted like later ones, so delete_dc treats them alike.
HDC new_dc(HWND window, const RECT &clip, const WindowDcHook *hook)
{
    auto dc = std::make_unique<DcObject>();
    dc->window = window;
    dc->clip = clip;
    dc->hook = hook;
    dc->brush = GetStockObject(WHITE_BRUSH);
    dc->pen = GetStockObject(BLACK_PEN);
    dc->font = GetStockObject(SYSTEM_FONT);
    dc->palette = GetStockObject(DEFAULT_PALETTE);
    if (!window)
        dc->bitmap = default_bitmap();  // shared by every memory DC, like the real stock bitmap
    for (HGDIOBJ h : {dc->bitmap, dc->brush, dc->pen, dc->font, dc->palette})
        hold(h);
    DcObject *raw = dc.get();
    live_dcs().emplace(raw, std::move(dc));
    return handle_of(raw);
}

BOOL delete_dc(HDC handle)
{
    DcObject *dc = dc_object(handle);
    if (!dc)
        return FALSE;
    // The slots are read from the DC, so they are released before the erase frees it.
    for (HGDIOBJ h : {dc->bitmap, dc->brush, dc->pen, dc->font, dc->palette})
        let_go(h);
    live_dcs().erase(dc);
    return TRUE;
}

// The new object is held before the old one is released. Reselecting a brush already marked for
// deletion takes its count from 1 to 2 and back to 1; the other order would reach 0 and free it
// while still selected.
HGDIOBJ swap_selection(HGDIOBJ &slot, HGDIOBJ object)
{
    HGDIOBJ previous = slot;
    hold(object);
    slot = object;
    let_go(previous);
    return previous;
}

HGDIOBJ select_bitmap(HDC handle, DcObject *dc, HGDIOBJ object)
{
    BitmapObject *bitmap = gdi_bitmap(object);
    if (dc->window)
        return nullptr;  // a window DC draws on its window, never on a bitmap
    if (!bitmap->stock && bitmap->selected_into && bitmap->selected_into != handle)
        return nullptr;  // a bitmap belongs to one DC at a time
    if (object == dc->bitmap)
        return object;
    HGDIOBJ previous = swap_selection(dc->bitmap, object);
    // The swap has cleared the outgoing bitmap's owner; marking the incoming one makes other DCs
    // refuse it until this DC lets it go.
    if (!bitmap->stock)
        bitmap->selected_into = handle;
    return previous;
}

}  // namespace

// Takes ownership and returns the handle. On a forced failure the object dies with the parameter,
// and the switch is cleared so that just one creation fails.
HGDIOBJ gdi_register(std::unique_ptr<GdiObject> object)
{
    if (fail_next_creation) {
        fail_next_creation = false;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return keep(std::move(object));
}

void gdi_fail_next_creation() { fail_next_creation = true; }

HGDIOBJ dc_swap_selection(HGDIOBJ &slot, HGDIOBJ object) { return swap_selection(slot, object); }

GdiObject *gdi_object(HGDIOBJ handle)
{
    auto &objects = live_objects();
    auto found = objects.find(reinterpret_cast<GdiObject *>(handle));
    return found == objects.end() ? nullptr : found->second.get();
}

// The type tag is compared before the downcast, so a pen's handle asked for as a brush gives null
// instead of a misread object.
template <class T>
static T *typed(HGDIOBJ handle, GdiType type)
{
    GdiObject *o = gdi_object(handle);
    return o && o->type == type ? static_cast<T *>(o) : nullptr;
}

BitmapObject *gdi_bitmap(HGDIOBJ h) { return typed<BitmapObject>(h, GdiType::Bitmap); }
BrushObject *gdi_brush(HGDIOBJ h) { return typed<BrushObject>(h, GdiType::Brush); }
FontObject *gdi_font(HGDIOBJ h) { return typed<FontObject>(h, GdiType::Font); }
PaletteObject *gdi_palette(HGDIOBJ h) { return typed<PaletteObject>(h, GdiType::Palette); }

DcObject *dc_object(HDC handle)
{
    auto &dcs = live_dcs();
    auto found = dcs.find(reinterpret_cast<DcObject *>(handle));
    return found == dcs.end() ? nullptr : found->second.get();
}

// Resolves a DC to pixels, origin and clip when something is drawn. A window DC asks its hook and
// fails when the hook does; a memory DC uses its selected bitmap whole, so one of 40 by 30 gives
// the clip 0, 0, 40, 30.
bool dc_target(HDC handle, DcTarget &out, bool writing)
{
    DcObject *dc = dc_object(handle);
    if (!dc)
        return false;
    if (dc->window)
        return dc->hook->target(dc->window, dc->clip, out);
    BitmapObject *bitmap = gdi_bitmap(dc->bitmap);
    if (!bitmap)
        return false;
    // read only, when not writing: the const is given back to nobody who writes
    out.surface = writing ? &bitmap->own() : const_cast<Surface *>(&bitmap->view());
    out.origin = POINT{0, 0};
    out.clip = RECT{0, 0, out.surface->width, out.surface->height};
    return true;
}

// Called after drawing. It reports the DC's whole clip, not the area touched; a memory DC has
// nobody to tell.
void dc_drew(HDC handle)
{
    DcObject *dc = dc_object(handle);
    if (dc && dc->window)
        dc->hook->drew(dc->window, dc->clip);
}

HDC create_window_dc(HWND window, const RECT &clip, const WindowDcHook &hook)
{
    return new_dc(window, clip, &hook);
}

void release_window_dc(HDC dc) { delete_dc(dc); }

void fill_window_rect(HWND window, const RECT &rect, HBRUSH brush, const WindowDcHook &hook)
{
    HDC dc = new_dc(window, rect, &hook);
    FillRect(dc, &rect, brush);
    delete_dc(dc);
}

// dc is only checked, nothing is copied from it, and null is accepted. The empty clip does not
// matter, as dc_target takes a memory DC's clip from its bitmap.
HDC CreateCompatibleDC(HDC dc)
{
    if (dc && !dc_object(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return new_dc(nullptr, RECT{}, nullptr);
}

BOOL DeleteDC(HDC dc) { return delete_dc(dc); }

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object)
{
    DcObject *dc = dc_object(handle);
    GdiObject *o = gdi_object(object);
    if (!dc || !o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    switch (o->type) {
    case GdiType::Bitmap: return select_bitmap(handle, dc, object);
    case GdiType::Brush: return swap_selection(dc->brush, object);
    case GdiType::Pen: return swap_selection(dc->pen, object);
    case GdiType::Font: return swap_selection(dc->font, object);
    case GdiType::Palette: return nullptr;  // palettes go through SelectPalette
    }
    return nullptr;
}

// A selected object other than a bitmap stays in the table after the delete, so its handle goes on
// resolving until the last let_go. The stock test comes first, so stock objects are not marked.
BOOL DeleteObject(HGDIOBJ object)
{
    GdiObject *o = gdi_object(object);
    if (!o)
        return FALSE;
    if (o->stock)
        return TRUE;  // stock objects outlive every attempt to delete them
    if (o->selections > 0) {
        if (o->type == GdiType::Bitmap)
            return FALSE;          // the real system refuses to delete a selected bitmap
        o->delete_pending = true;  // freed when the last DC lets it go
        return TRUE;
    }
    destroy_object(o);
    return TRUE;
}

HGDIOBJ GetStockObject(int which)
{
    if (which < 0 || which > DEFAULT_PALETTE)
        return nullptr;
    return stock().objects[which];
}

// With out null the answer is the size needed; with a buffer too small it is 0 and nothing is
// written. Brushes and pens reach the final 0.
int GetObjectW(HGDIOBJ object, int size, LPVOID out)
{
    GdiObject *o = gdi_object(object);
    if (!o)
        return 0;
    if (o->type == GdiType::Bitmap) {
        if (!out)
            return sizeof(BITMAP);
        if (size < static_cast<int>(sizeof(BITMAP)))
            return 0;
        auto *b = static_cast<BitmapObject *>(o);
        BITMAP info{};
        info.bmWidth = b->view().width;
        info.bmHeight = b->view().height;
        // At 1 bit a pixel a width of 17 gives (17 + 15) / 16 = 2 words, so 4 bytes; at 24 bits a
        // width of 3 gives 87 / 16 = 5 words, so 10 bytes.
        info.bmWidthBytes =
            ((b->view().width * b->bits_pixel + 15) / 16) * 2;  // rows of whole words
        info.bmPlanes = 1;
        info.bmBitsPixel = b->bits_pixel;
        std::memcpy(out, &info, sizeof info);
        return sizeof(BITMAP);
    }
    if (o->type == GdiType::Font) {
        if (!out)
            return sizeof(LOGFONTW);
        if (size < static_cast<int>(sizeof(LOGFONTW)))
            return 0;
        std::memcpy(out, &static_cast<FontObject *>(o)->log, sizeof(LOGFONTW));
        return sizeof(LOGFONTW);
    }
    if (o->type == GdiType::Palette) {
        if (!out || size < static_cast<int>(sizeof(WORD)))
            return out ? 0 : sizeof(WORD);
        WORD count = static_cast<PaletteObject *>(o)->count;
        std::memcpy(out, &count, sizeof count);
        return sizeof(WORD);
    }
    return 0;
}
