// Window DCs on the headless screen, and a scene like the calculator's main
// window: a keypad picture drawn both ways the two builds draw it, the display
// with its indicator and right-aligned digits, and Cyrillic menu texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/headless/headless.h"
#include "platform/screen_geometry.h"
#include "platform/winapi.h"
#include "tests/platform/fixture.h"

namespace {

COLORREF on_screen(int x, int client_y)
{
    // Adding client_top turns a client row into a screen row, and the mask drops the top byte. The
    // value keeps the screen's order, red in the high byte, so it needs as_colorref before it is
    // compared with an RGB() colour.
    return headless_pixel(x, client_top + client_y) & 0xFFFFFF;
}
// Swaps red and blue: the screen pixel 0x203080 becomes RGB(0x20, 0x30, 0x80), which is stored as
// 0x803020.
COLORREF as_colorref(uint32_t pixel) { return RGB(pixel >> 16, (pixel >> 8) & 0xFF, pixel & 0xFF); }

// Each pixel of the scanned part of the client area is red inside red and white elsewhere.
void expect_red_only_in(const RECT &scanned, const RECT &red)
{
    for (int y = scanned.top; y < scanned.bottom; ++y)
        for (int x = scanned.left; x < scanned.right; ++x) {
            bool inside = x >= red.left && x < red.right && y >= red.top && y < red.bottom;
            ASSERT_EQ(as_colorref(on_screen(x, y)), inside ? RGB(255, 0, 0) : RGB(255, 255, 255))
                << x << "," << y;
        }
}

}  // namespace

class WindowDc : public PlatformTest {};

TEST_F(WindowDc, AChildsDcDrawsAtItsPlaceAndStaysInsideIt)
{
    HWND main = make_main();
    HWND child = make_child(main, 5, RECT{20, 30, 70, 50});
    // The first paint has to be over before the count is taken, or its frames could pass for the
    // ones drawing through the DC brings.
    headless_run_until_idle();
    unsigned frames = headless_present_count();

    HDC dc = GetDC(child);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Reaches past the child on all four sides, so only the DC's own clipping can keep the red
    // inside it.
    RECT everything{-100, -100, 500, 500};
    FillRect(dc, &everything, red);
    SetPixel(dc, 0, 0, RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 50, 0), CLR_INVALID);  // outside the child
    ReleaseDC(child, dc);
    DeleteObject(red);
    headless_run_until_idle();

    EXPECT_GT(headless_present_count(), frames);  // drawing marked the screen changed
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            COLORREF want = RGB(255, 255, 255);
            // The child's rectangle in the parent's client area, with right and bottom exclusive.
            // The one blue pixel shows that (0, 0) of the child's DC lands on (20, 30).
            if (x >= 20 && x < 70 && y >= 30 && y < 50)
                want = x == 20 && y == 30 ? RGB(0, 0, 255) : RGB(255, 0, 0);
            ASSERT_EQ(as_colorref(on_screen(x, y)), want) << x << "," << y;
        }
}

TEST_F(WindowDc, AChildReachingPastItsParentIsCutAtTheParentsEdge)
{
    HWND main = make_main();
    HWND parent = make_child(main, 5, RECT{10, 10, 40, 40});
    HWND child = make_child(parent, 6, RECT{20, 20, 60, 60});  // 10 x 10 of it inside the parent
    headless_run_until_idle();
    HDC dc = GetDC(child);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT everything{0, 0, 40, 40};
    FillRect(dc, &everything, red);
    ReleaseDC(child, dc);
    DeleteObject(red);
    headless_run_until_idle();
    // The child starts at 10 + 20 = 30 in the main window and would run to 70, but its parent ends
    // at 40.
    expect_red_only_in(RECT{0, 0, 80, 80}, RECT{30, 30, 40, 40});
}

TEST_F(WindowDc, APaintDrawsOnlyInTheInvalidRectangle)
{
    HWND main = make_main();
    headless_run_until_idle();
    bool paint_red = true;
    // Set only after the window's first full paint, so the sole red paint is the one asked for
    // below; set earlier, it would redden the whole client area. The lambda holds references to
    // locals of this test.
    on_message = [&](HWND w, UINT m, WPARAM, LPARAM, bool *handled) -> LRESULT {
        if (m != WM_PAINT || w != main || !paint_red)
            return 0;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        // Deliberately the whole screen: what limits the fill is the clip BeginPaint sets from the
        // invalid rectangle.
        RECT all{0, 0, screen_width, screen_height};
        FillRect(dc, &all, red);
        DeleteObject(red);
        EndPaint(w, &ps);
        *handled = true;
        return 0;
    };
    RECT part{10, 100, 40, 120};
    InvalidateRect(main, &part, FALSE);
    headless_run_until_idle();
    expect_red_only_in(RECT{0, 90, 50, 130}, part);
}

namespace {

const int picture_height = 100;
const COLORREF display_colour = RGB(210, 221, 242);

// An 8-bit keypad picture with a full table: a grid of keys with borders.
struct Picture {
    std::vector<BYTE> info;
    std::vector<BYTE> bits;  // bottom-up, 176 bytes a row (no padding needed)
    // Keys are 22 x 25 pixels, eight to a row, numbered from the top left, and index 255 is kept
    // for the borders. For example x = 30, top_y = 60 gives 30 / 22 + (60 / 25) * 8 = 1 + 16 = 17.
    static BYTE index_at(int x, int top_y)
    {
        if (x % 22 == 0 || top_y % 25 == 0)
            return 255;
        return BYTE((x / 22) + (top_y / 25) * 8);
    }
    // Green alone, 255 - i, tells the key colours apart, so a wrong index shows as a wrong pixel.
    // Index 17 gives RGB(119, 238, 168), the blue being 680 & 0xFF.
    static COLORREF colour_of(int i)
    {
        return i == 255 ? RGB(0x20, 0x30, 0x80) : RGB((i * 7) & 0xFF, 255 - i, (i * 40) & 0xFF);
    }
    Picture()
    {
        BITMAPINFOHEADER h{};
        h.biSize = sizeof h;
        h.biWidth = screen_width;
        h.biHeight = picture_height;
        h.biPlanes = 1;
        h.biBitCount = 8;
        // biClrUsed stays 0, which for 8 bits means a full table of 256 four-byte entries right
        // after the header.
        info.resize(sizeof h + 256 * 4);
        std::memcpy(info.data(), &h, sizeof h);
        for (int i = 0; i < 256; ++i) {
            COLORREF c = colour_of(i);
            // A DIB's colour table stores blue first, the reverse of a COLORREF's byte order.
            BYTE quad[4] = {GetBValue(c), GetGValue(c), GetRValue(c), 0};
            std::memcpy(info.data() + sizeof h + i * 4, quad, 4);
        }
        for (int row = 0; row < picture_height; ++row)  // row 0 is the bottom one
            for (int x = 0; x < screen_width; ++x)
                bits.push_back(index_at(x, picture_height - 1 - row));
    }
    // Points into info, so it is good only while this Picture lives and info is not resized.
    const BITMAPINFO *header() const { return reinterpret_cast<const BITMAPINFO *>(info.data()); }
};

// The palette path: a logical palette from the table, then the bits to the device.
void draw_through_palette(HDC dc, const Picture &p, int top)
{
    // LOGPALETTE already contains one entry, so the block has room for one more than the 256 used.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
    auto *log = reinterpret_cast<LOGPALETTE *>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) {
        COLORREF c = Picture::colour_of(i);
        log->palPalEntry[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0};
    }
    HPALETTE palette = CreatePalette(log);
    HPALETTE old = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    EXPECT_EQ(SetDIBitsToDevice(dc, 0, top, screen_width, picture_height, 0, 0, 0, picture_height,
                                p.bits.data(), p.header(), DIB_RGB_COLORS),
              picture_height);
    // The palette has to leave the DC before it is deleted.
    SelectPalette(dc, old, FALSE);
    DeleteObject(palette);
}

// The device-bitmap path: indices expanded to blue-green-red, a 24-bit bitmap of the
// bottom-up rows, stood upright by a mirrored stretch.
void draw_through_bitmap(HDC dc, const Picture &p, int top)
{
    std::vector<BYTE> expanded;
    const BYTE *table = p.info.data() + sizeof(BITMAPINFOHEADER);
    // Copies blue, green and red and leaves the fourth byte of the table entry. A row becomes 176
    // * 3 = 528 bytes, an even number, so CreateBitmap's two-byte row alignment needs no padding.
    for (BYTE index : p.bits)
        expanded.insert(expanded.end(), table + index * 4, table + index * 4 + 3);
    HBITMAP bitmap = CreateBitmap(screen_width, picture_height, 1, 24, expanded.data());
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    ASSERT_NE(old, nullptr);
    // CreateBitmap takes the first row as the top one, so the bitmap is upside down. Starting at
    // picture_height with a negative height reads it from its last row, 99, back to row 0, which
    // puts the picture's top row at top.
    EXPECT_TRUE(StretchBlt(dc, 0, top, screen_width, picture_height, memory, 0, picture_height,
                           screen_width, -picture_height, SRCCOPY));
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

}  // namespace

class Scene : public PlatformTest {
protected:
    Picture picture;
    // Read at each paint, so a test can change it and invalidate the window to get the other path.
    bool through_palette = true;
    HWND main = nullptr;

    void paint(HWND w)
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        RECT client;
        GetClientRect(w, &client);
        int top = client.bottom - picture_height;
        if (through_palette)
            draw_through_palette(dc, picture, top);
        else
            draw_through_bitmap(dc, picture, top);

        RECT display{0, 0, client.right, top};
        HBRUSH brush = CreateSolidBrush(display_colour);
        HGDIOBJ old_brush = SelectObject(dc, brush);
        FillRect(dc, &display, brush);
        // Text is drawn on an opaque background by default; giving it the display's colour leaves
        // only the glyphs for ink to find.
        COLORREF old_bk = SetBkColor(dc, display_colour);
        COLORREF old_text = SetTextColor(dc, RGB(0, 0, 0));

        RECT menus{2, 2, client.right - 2, 18};
        DrawTextW(dc, u"Функции", -1, &menus, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        DrawTextW(dc, u"Настройки", -1, &menus, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);

        LOGFONTW log{};
        GetObjectW(GetStockObject(SYSTEM_FONT), sizeof log, &log);
        // A negative height asks for the character height, not the cell height; the rest of the
        // font stays as the system font has it.
        log.lfHeight = -14;
        HFONT font = CreateFontIndirectW(&log);
        HGDIOBJ old_font = SelectObject(dc, font);
        RECT line{0, 20, client.right, top};
        DrawTextW(dc, u"rd", -1, &line, DT_SINGLELINE | DT_VCENTER);
        DrawTextW(dc, u"1 234 567.891", -1, &line, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        SelectObject(dc, old_font);
        DeleteObject(font);

        SetTextColor(dc, old_text);
        SetBkColor(dc, old_bk);
        SelectObject(dc, old_brush);
        DeleteObject(brush);
        EndPaint(w, &ps);
    }

    void show()
    {
        on_message = [this](HWND w, UINT m, WPARAM, LPARAM, bool *handled) -> LRESULT {
            // main is still null while make_main runs, so the scene is painted once the window is
            // known, in the run until idle that follows.
            if (m == WM_PAINT && w == main) {
                paint(w);
                *handled = true;
            }
            return 0;
        };
        main = make_main(u"Calc");
        headless_run_until_idle();
    }

    // Client columns and rows (inclusive) within area that differ from the display colour.
    static RECT ink(RECT area)
    {
        // Starts inside out, so an area with no ink returns left = area.right and right = -1, and
        // the edge checks in the test then fail.
        RECT r{area.right, area.bottom, -1, -1};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (as_colorref(on_screen(x, y)) != display_colour) {
                    r.left = std::min<LONG>(r.left, x);
                    r.right = std::max<LONG>(r.right, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.bottom = std::max<LONG>(r.bottom, y);
                }
        return r;
    }
};

TEST_F(Scene, LooksLikeTheCalculatorsMainWindow)
{
    show();
    const char *out = std::getenv("CALC_SCENE_PNG");  // set it to keep the capture and look at it
    std::string path = out ? out : testing::TempDir() + "gdi_scene.png";
    EXPECT_TRUE(headless_capture_png(path));

    const int top = client_height - picture_height;
    for (int y = 0; y < picture_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            ASSERT_EQ(as_colorref(on_screen(x, top + y)),
                      Picture::colour_of(Picture::index_at(x, y)))
                << "picture pixel " << x << "," << y;

    // The menu texts: one at each end of their strip, not running into each other.
    RECT left = ink(RECT{0, 0, 88, 20}), right = ink(RECT{88, 0, screen_width, 20});
    // The strip's text rectangle starts at column 2, which leaves one empty column for the first
    // letter's own margin.
    EXPECT_LE(left.left, 3);
    EXPECT_GE(right.right, screen_width - 4);
    EXPECT_GT(right.left, left.right);

    // The indicator at the left edge and the number ending at the right one,
    // both centred in the line between the strip and the picture.
    RECT indicator = ink(RECT{0, 20, 30, top}), number = ink(RECT{30, 20, screen_width, top});
    EXPECT_LE(indicator.left, 1);
    EXPECT_GE(number.right, screen_width - 2);
    int middle = (20 + top) / 2;
    EXPECT_LE(std::abs((number.top + number.bottom) / 2 - middle), 3);
    EXPECT_LE(std::abs((indicator.top + indicator.bottom) / 2 - middle), 3);
    EXPECT_EQ(as_colorref(on_screen(60, top - 3)), display_colour);
}

TEST_F(Scene, BothPicturePathsDrawTheSamePixels)
{
    show();
    std::vector<COLORREF> first;
    // Raw screen values are enough here, since they are compared only with each other.
    for (int y = 0; y < client_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            first.push_back(on_screen(x, y));
    through_palette = false;
    InvalidateRect(main, nullptr, TRUE);
    headless_run_until_idle();
    size_t i = 0;
    for (int y = 0; y < client_height; ++y)
        for (int x = 0; x < screen_width; ++x, ++i)
            ASSERT_EQ(on_screen(x, y), first[i]) << x << "," << y;
}
