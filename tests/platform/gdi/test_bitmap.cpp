// Bitmaps: CreateBitmap's pixel layout, BitBlt and StretchBlt with clipping and
// mirroring, GetPixel/SetPixel, LoadBitmapW from a resource table.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/winapi.h"
#include "tests/platform/memory_canvas.h"

namespace {

// A picture whose every pixel has its own colour: red = x, green = y.
COLORREF pattern(int x, int y) { return RGB(x * 16 + 1, y * 16 + 2, 99); }

// Fills the canvas pixel by pixel, so a blit's result can be traced back to the source pixel it
// came from. Colours stay distinct up to 16 pixels a side, where x * 16 + 1 still fits a byte. The
// constant blue of 99 keeps them all different from the black that destinations start with.
void paint_pattern(MemoryCanvas &c)
{
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            SetPixel(c.dc, x, y, pattern(x, y));
}

}  // namespace

TEST(GdiBitmap, CreateBitmapTakesPackedTopDownBlueGreenRedRows)
{
    // 3 x 2 pixels, 9 bytes a row with no padding (the keypad path passes exactly this).
    const BYTE bits[] = {
        0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23,  // top row
        0x31, 0x32, 0x33, 0x41, 0x42, 0x43, 0x51, 0x52, 0x53,
    };
    // Each group of three bytes is blue, green, red: 01 02 03 must read back as RGB(0x03, 0x02,
    // 0x01). Rows padded to four bytes would shift the second row, which the reads at y = 1 would
    // show.
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 24, bits);
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x03, 0x02, 0x01));
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0x23, 0x22, 0x21));
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0x33, 0x32, 0x31));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0x53, 0x52, 0x51));
    // x = 3 is the first column outside, and must not run on into the next row.
    EXPECT_EQ(GetPixel(dc, 3, 0), CLR_INVALID);
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(GdiBitmap, CreateBitmapRefusesWhatItCannotMake)
{
    struct Case {
        int w, h;
        UINT planes, bits;
    };
    // In turn: no width, a negative height, two planes, a depth of 8 bits, and a size of 2^30
    // pixels, which at 3 bytes each is 3 GiB and more than a signed 32-bit byte count can hold.
    const Case refused[] = {
        {0, 4, 1, 24}, {4, -1, 1, 24}, {4, 4, 2, 24}, {4, 4, 1, 8}, {1 << 15, 1 << 15, 1, 24},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " planes " << c.planes << " bits " << c.bits);
        EXPECT_EQ(CreateBitmap(c.w, c.h, c.planes, c.bits, nullptr), nullptr);
    }
}

TEST(GdiBitmap, BitBltCopiesWhatGetPixelReads)
{
    MemoryCanvas source(6, 5), dest(10, 10, RGB(0, 0, 0));
    paint_pattern(source);
    ASSERT_TRUE(BitBlt(dest.dc, 3, 4, 6, 5, source.dc, 0, 0, SRCCOPY));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // The copy covers columns 3 to 8 and rows 4 to 8; the pixels around it must keep their
            // black.
            bool inside = x >= 3 && x < 9 && y >= 4 && y < 9;
            ASSERT_EQ(dest.at(x, y), inside ? pattern(x - 3, y - 4) : RGB(0, 0, 0))
                << x << "," << y;
        }
}

TEST(GdiBitmap, BlitsAreClippedToBothSurfaces)
{
    MemoryCanvas source(6, 5), dest(4, 4, RGB(0, 0, 0));
    paint_pattern(source);
    // Reaches past the destination on every side and past the source's right edge.
    ASSERT_TRUE(BitBlt(dest.dc, -2, -1, 10, 10, source.dc, 1, 0, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // The copy starts at (-2, -1) and reads from (1, 0), so destination (0, 0) is step (2,
            // 1) and shows source (3, 1). Column 3 would need source column 6, which does not
            // exist, and stays black.
            int sx = x + 2 + 1, sy = y + 1;
            COLORREF want = sx < 6 && sy < 5 ? pattern(sx, sy) : RGB(0, 0, 0);
            ASSERT_EQ(dest.at(x, y), want) << x << "," << y;
        }
}

// Source and destination share a row and the copy moves right by one. A plain left-to-right loop
// would read pixels it had just written and smear column 0 over the whole row.
TEST(GdiBitmap, OverlappingCopyWithinOneBitmapReadsTheOldPixels)
{
    MemoryCanvas c(6, 1);
    paint_pattern(c);
    ASSERT_TRUE(BitBlt(c.dc, 1, 0, 5, 1, c.dc, 0, 0, SRCCOPY));
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(c.at(x, 0), pattern(x - 1, 0)) << x;
}

TEST(GdiBitmap, StretchBltScalesAndMirrors)
{
    MemoryCanvas source(4, 3);
    paint_pattern(source);
    // The two functions give, for a destination pixel, the source pixel expected there, so scaling
    // and mirroring are checked by one loop.
    struct Case {
        const char *name;
        int dw, dh, sx, sy, sw, sh;
        int (*source_x)(int x);
        int (*source_y)(int y);
    };
    // With a negative extent the origin is one past the far edge: sy = 3 with sh = -3 reads rows
    // 2, 1, 0. Halving takes the source pixel under the middle of the destination pixel: columns 1
    // and 3 of four, and row 1 of three.
    const Case cases[] = {
        {"same size", 4, 3, 0, 0, 4, 3, [](int x) { return x; }, [](int y) { return y; }},
        {"negative source height stands it on its head", 4, 3, 0, 3, 4, -3, [](int x) { return x; },
         [](int y) { return 2 - y; }},
        {"negative source width", 4, 3, 4, 0, -4, 3, [](int x) { return 3 - x; },
         [](int y) { return y; }},
        {"twice as large", 8, 6, 0, 0, 4, 3, [](int x) { return x / 2; },
         [](int y) { return y / 2; }},
        {"twice as large, mirrored", 8, 6, 0, 3, 4, -3, [](int x) { return x / 2; },
         [](int y) { return 2 - y / 2; }},
        {"half size", 2, 1, 0, 0, 4, 3, [](int x) { return x * 2 + 1; }, [](int y) { return 1; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCanvas dest(c.dw, c.dh, RGB(0, 0, 0));
        ASSERT_TRUE(
            StretchBlt(dest.dc, 0, 0, c.dw, c.dh, source.dc, c.sx, c.sy, c.sw, c.sh, SRCCOPY));
        for (int y = 0; y < c.dh; ++y)
            for (int x = 0; x < c.dw; ++x)
                ASSERT_EQ(dest.at(x, y), pattern(c.source_x(x), c.source_y(y))) << x << "," << y;
    }
}

TEST(GdiBitmap, EqualSizeCopiesAreClippedAtEveryEdge)
{
    MemoryCanvas source(6, 5);
    paint_pattern(source);
    struct Case {
        const char *name;
        int dx, dy, w, h, sx, sy;
        bool mirrored;  // StretchBlt with the source height negated: sy is the row below the first
    };
    // A mirrored copy reads upwards from sy - 1. With sy = 3 and four rows it reads 2, 1, 0, -1,
    // so the last destination row stays black; with sy = 7 it reads 6, 5, 4, 3, so the first two
    // do.
    const Case cases[] = {
        {"past the destination's left and top", -2, -1, 5, 4, 0, 0, false},
        {"past the destination's right and bottom", 2, 3, 5, 4, 0, 0, false},
        {"past the source's left and top", 0, 0, 4, 4, -2, -1, false},
        {"past the source's right and bottom", 0, 0, 4, 4, 3, 3, false},
        {"mirrored, past the destination's left and top", -1, -2, 4, 5, 0, 5, true},
        {"mirrored, past the destination's right and bottom", 1, 2, 4, 5, 0, 5, true},
        {"mirrored, past the source's top", 0, 0, 4, 4, 1, 3, true},
        {"mirrored, past the source's bottom", 0, 0, 4, 4, 1, 7, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCanvas dest(4, 4, RGB(0, 0, 0));
        // Both calls must report success even though part of the copy falls outside; clipping is
        // not a failure.
        if (c.mirrored)
            ASSERT_TRUE(StretchBlt(dest.dc, c.dx, c.dy, c.w, c.h, source.dc, c.sx, c.sy, c.w, -c.h,
                                   SRCCOPY));
        else
            ASSERT_TRUE(BitBlt(dest.dc, c.dx, c.dy, c.w, c.h, source.dc, c.sx, c.sy, SRCCOPY));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // Works backwards from a destination pixel to its source. For the mirrored copy at
                // (-1, -2) with sy = 5, destination (0, 0) is step (1, 2) and comes from source
                // column 1, row 5 - 1 - 2 = 2.
                int i = x - c.dx, j = y - c.dy;  // the step inside the copy
                int px = c.sx + i, py = c.mirrored ? c.sy - 1 - j : c.sy + j;
                // A pixel changes when its step lies within the copy and its source within the 6 x
                // 5 picture; otherwise it must still be black.
                bool copied = i >= 0 && i < c.w && j >= 0 && j < c.h && px >= 0 && px < 6 &&
                              py >= 0 && py < 5;
                ASSERT_EQ(dest.at(x, y), copied ? pattern(px, py) : RGB(0, 0, 0)) << x << "," << y;
            }
    }
}

TEST(GdiBitmap, OnlySourceCopyIsDone)
{
    MemoryCanvas source(2, 2), dest(2, 2);
    EXPECT_FALSE(BitBlt(dest.dc, 0, 0, 2, 2, source.dc, 0, 0, 0x00EE0086));  // SRCPAINT
    // The sizes are equal, so the refusal comes from the raster operation and not from scaling.
    EXPECT_FALSE(StretchBlt(dest.dc, 0, 0, 2, 2, source.dc, 0, 0, 2, 2, 0x00EE0086));
}

TEST(GdiBitmap, SetPixelOutsideTheBitmapChangesNothing)
{
    MemoryCanvas c(3, 3);
    EXPECT_EQ(SetPixel(c.dc, 3, 0, RGB(1, 1, 1)), CLR_INVALID);
    EXPECT_EQ(SetPixel(c.dc, -1, 0, RGB(1, 1, 1)), CLR_INVALID);
    EXPECT_EQ(SetPixel(c.dc, 2, 2, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(c.at(2, 2), RGB(1, 2, 3));
    // The pixel just set is the leftmost ink. Had the write at x = 3 run on into the next row, it
    // would have marked column 0.
    EXPECT_EQ(c.ink(RGB(255, 255, 255)).left, 2);
}

namespace {

// A packed 8-bit DIB of 3 x 2 pixels: header, four colours, two bottom-up rows of 4 bytes.
std::vector<BYTE> packed_dib()
{
    // The fields not set below stay zero, which for biCompression means uncompressed BI_RGB.
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = 3;
    h.biHeight = 2;
    h.biPlanes = 1;
    h.biBitCount = 8;
    // Without this count an 8-bit DIB is taken to have 256 colours; with it the table is 16 bytes
    // and the pixels start at byte 40 + 16 = 56.
    h.biClrUsed = 4;
    std::vector<BYTE> out(sizeof h);
    std::memcpy(out.data(), &h, sizeof h);
    // Table entries are blue, green, red and a reserved byte, so 255 in the first place is blue.
    const BYTE colours[] = {0, 0,   0, 0, 255, 0, 0,   0,
                            0, 255, 0, 0, 0,   0, 255, 0};  // black blue green red
    out.insert(out.end(), colours, colours + sizeof colours);
    // A positive height means bottom-up rows, and each is padded from 3 to 4 bytes. The picture's
    // top row is therefore 3, 3, 0.
    const BYTE rows[] = {1, 2, 3, 0, 3, 3, 0, 0};  // bottom row first
    out.insert(out.end(), rows, rows + sizeof rows);
    return out;
}

}  // namespace

TEST(GdiBitmap, LoadBitmapReadsAPackedDibResource)
{
    // The layer keeps every table it has handed out an instance for: static storage.
    static const std::vector<BYTE> dib = packed_dib();
    // Both entries point at the same 64 bytes; the second claims 63, so its last row is
    // incomplete.
    static const ResourceEntry entries[] = {
        {2, 7, dib.data(), (DWORD)dib.size()},
        {2, 8, dib.data(), (DWORD)dib.size() - 1},  // one byte short of its rows
    };
    static const ResourceTable table{entries, 2, nullptr};
    HINSTANCE instance = instance_from_resources(&table);

    HBITMAP bitmap = LoadBitmapW(instance, MAKEINTRESOURCEW(7));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Palette indices 3, 3, 0 on top and 1, 2, 3 at the bottom, looked up in the colour table.
    const COLORREF top[] = {RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 0, 0)};
    const COLORREF bottom[] = {RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 0, 0)};
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(GetPixel(dc, x, 0), top[x]) << x;
        EXPECT_EQ(GetPixel(dc, x, 1), bottom[x]) << x;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);

    // A DIB too short for its rows and an id that is not in the table both give null.
    EXPECT_EQ(LoadBitmapW(instance, MAKEINTRESOURCEW(8)), nullptr);
    EXPECT_EQ(LoadBitmapW(instance, MAKEINTRESOURCEW(9)), nullptr);
}

TEST(GdiBitmap, LoadBitmapSeesAPictureChangedInPlace)
{
    // Loading the same resource again may reuse the decoded pixels, but only
    // while its bytes are what they were.
    static std::vector<BYTE> dib = packed_dib();
    static const ResourceEntry entries[] = {{2, 7, dib.data(), (DWORD)dib.size()}};
    static const ResourceTable table{entries, 1, nullptr};
    HINSTANCE instance = instance_from_resources(&table);
    const size_t first_pixel = sizeof(BITMAPINFOHEADER) + 16;  // bottom row, left
    // Going back to 1 also checks that the pixels of the second load are not kept for bytes that
    // have changed again.
    for (BYTE index : {1, 2, 1}) {
        SCOPED_TRACE(int(index));
        dib[first_pixel] = index;
        HBITMAP bitmap = LoadBitmapW(instance, MAKEINTRESOURCEW(7));
        ASSERT_NE(bitmap, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // The bottom-left pixel is the byte just written: index 1 is blue, 2 is green.
        EXPECT_EQ(GetPixel(dc, 0, 1), index == 1 ? RGB(0, 0, 255) : RGB(0, 255, 0));
        SetPixel(dc, 1, 1, RGB(9, 9, 9));  // drawing on one loaded copy leaves the next one alone
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // The bytes have not changed since the last pass, so this load may reuse decoded pixels. Pixel
    // (1, 1) must still be index 2, green, and not the RGB(9, 9, 9) drawn on the earlier copies.
    HBITMAP again = LoadBitmapW(instance, MAKEINTRESOURCEW(7));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, again);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 255, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(again);
}
