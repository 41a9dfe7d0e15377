// Brushes and the colours of a DC.
#include <gtest/gtest.h>

#include "platform/winapi.h"
#include "tests/platform/memory_canvas.h"

// The rectangle fill is compared pixel by pixel with a 6 x 6 black canvas, so paint outside the
// clipped area shows as well as paint missing inside it.
TEST(GdiBrush, FillRectPaintsOnlyTheRectangleInsideTheBitmap)
{
    MemoryCanvas canvas(6, 6, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(210, 221, 242));
    // Right and bottom are exclusive, so this covers x 4..8 and y -3..1, of which only x 4..5 and
    // y 0..1 lie on the canvas.
    RECT r{4, -3, 9, 2};  // reaches past the top and the right edge
    EXPECT_NE(FillRect(canvas.dc, &r, brush), 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(canvas.at(x, y), x >= 4 && y < 2 ? RGB(210, 221, 242) : RGB(0, 0, 0))
                << x << "," << y;
    // An inverted rectangle succeeds but paints nothing. Were its corners swapped it would cover
    // 1..4 both ways, including the pixel (3, 3) checked below.
    RECT inverted{5, 5, 1, 1};
    EXPECT_NE(FillRect(canvas.dc, &inverted, brush), 0);
    EXPECT_EQ(canvas.at(3, 3), RGB(0, 0, 0));
    DeleteObject(brush);
    RECT all{0, 0, 6, 6};
    FillRect(canvas.dc, &all, GetStockObject(NULL_BRUSH));
    EXPECT_EQ(canvas.at(0, 5), RGB(0, 0, 0));
    EXPECT_EQ(FillRect(canvas.dc, &all, nullptr), 0);
    EXPECT_EQ(FillRect(canvas.dc, nullptr, GetStockObject(WHITE_BRUSH)), 0);
}

TEST(GdiBrush, ColourSettersReturnThePreviousValue)
{
    // Each call's result is the value left by the call before it, so the order matters. The first
    // results show a new DC's defaults.
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(7, 8, 9)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkColor(dc, RGB(0, 0, 0)), RGB(7, 8, 9));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
    EXPECT_EQ(SetBkColor(nullptr, 0), CLR_INVALID);
    DeleteDC(dc);
}
