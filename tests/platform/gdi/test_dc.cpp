// Device contexts and the object table: selection, deletion, stock objects, GetObjectW.
#include <gtest/gtest.h>

#include "platform/gdi/gdi_object.h"
#include "platform/winapi.h"
#include "tests/platform/memory_canvas.h"

// SelectObject replaces only the object of the same kind, so the handle it returns shows what was
// selected before and is also what the caller needs to restore it.
TEST(GdiDc, SelectObjectReturnsThePreviousObjectOfEachKind)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    LOGFONTW log{};
    log.lfHeight = -14;
    HFONT font = CreateFontIndirectW(&log);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);

    EXPECT_EQ(SelectObject(dc, red), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    // This handle is kept because a bitmap cannot be deleted while selected, and putting the first
    // one back is what releases the new one.
    HGDIOBJ first_bitmap = SelectObject(dc, bitmap);
    ASSERT_NE(first_bitmap, nullptr);  // the DC's own 1x1 bitmap
    BITMAP info{};
    ASSERT_EQ(GetObjectW(first_bitmap, sizeof info, &info), (int)sizeof info);
    EXPECT_EQ(info.bmWidth, 1);

    // Brush and bitmap are swapped out before their deletion. The font is still selected when it
    // is deleted, which also reports success.
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), red);
    EXPECT_EQ(SelectObject(dc, first_bitmap), bitmap);
    EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_PALETTE)),
              nullptr);  // palettes need SelectPalette
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiDc, ABitmapBelongsToOneDcAtATime)
{
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(a, 8, 8);
    // The old bitmap must be remembered: selecting it again is how the shared bitmap is taken out
    // of this DC.
    HGDIOBJ old_a = SelectObject(a, bitmap);
    ASSERT_NE(old_a, nullptr);
    EXPECT_EQ(SelectObject(b, bitmap), nullptr);
    EXPECT_EQ(SelectObject(a, bitmap), bitmap);  // selecting it again where it is, is fine
    EXPECT_FALSE(DeleteObject(bitmap));          // still selected: refused, and still usable
    // Only after this can the other DC take the bitmap, which was refused above.
    SelectObject(a, old_a);
    HGDIOBJ old_b = SelectObject(b, bitmap);
    EXPECT_NE(old_b, nullptr);
    DeleteDC(b);  // deleting the DC lets its bitmap go
    // Nothing was selected back into the second DC, so this success shows that DeleteDC itself
    // released the bitmap.
    EXPECT_NE(SelectObject(a, bitmap), nullptr);
    SelectObject(a, old_a);
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(a);
}

TEST(GdiDc, EveryMemoryDcGetsItsFirstBitmapBack)
{
    // Nested memory DCs, each selecting a bitmap and restoring what it had.
    HDC a = CreateCompatibleDC(nullptr);
    HBITMAP x = CreateBitmap(2, 2, 1, 24, nullptr), y = CreateBitmap(2, 2, 1, 24, nullptr);
    HGDIOBJ old_a = SelectObject(a, x);
    HDC b = CreateCompatibleDC(nullptr);
    HGDIOBJ old_b = SelectObject(b, y);
    // The first DC is restored while the second still holds its own bitmap, so each must remember
    // its first bitmap separately. A shared one would make one of these selections fail.
    EXPECT_EQ(SelectObject(a, old_a), x);
    EXPECT_EQ(SelectObject(b, old_b), y);
    EXPECT_TRUE(DeleteObject(x));  // neither is selected any more
    EXPECT_TRUE(DeleteObject(y));
    DeleteDC(b);
    DeleteDC(a);
}

TEST(GdiDc, AFontDeletedWhileSelectedLivesUntilItsDcLetsItGo)
{
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW log{};
    log.lfHeight = -20;
    HFONT font = CreateFontIndirectW(&log);
    SelectObject(dc, font);
    // Unlike a selected bitmap, which DeleteObject refuses, a selected font is accepted for
    // deletion and its removal put off until the DC goes.
    EXPECT_TRUE(DeleteObject(font));
    LOGFONTW back{};
    EXPECT_EQ(GetObjectW(font, sizeof back, &back),
              (int)sizeof back);  // the DC still draws with it
    EXPECT_EQ(back.lfHeight, -20);
    DeleteDC(dc);
    // The same handle now finds nothing, so the delayed deletion was completed by DeleteDC.
    EXPECT_EQ(GetObjectW(font, sizeof back, &back), 0);
}

TEST(GdiDc, StockObjects)
{
    LOGFONTW log{};
    ASSERT_EQ(GetObjectW(GetStockObject(SYSTEM_FONT), sizeof log, &log), (int)sizeof log);
    EXPECT_EQ(log.lfHeight, -12);
    // Repeated requests give the same handle, which is what lets other tests compare
    // SelectObject's result with a stock object.
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_NE(GetStockObject(WHITE_BRUSH), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(99), nullptr);
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));  // a no-op that reports success
    MemoryCanvas canvas(4, 4, RGB(1, 2, 3));
    RECT all{0, 0, 4, 4};
    // Painting after the DeleteObject call above proves that the stock brush still works, not just
    // that its handle is still returned.
    FillRect(canvas.dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(canvas.at(2, 2), RGB(255, 255, 255));
}

TEST(GdiDc, BadHandlesFailWithoutHarm)
{
    // The address of a local int is a non-null handle that no creation function returned. Each
    // call has to recognise it as unknown and report failure in its own way: null, FALSE, 0 or
    // CLR_INVALID.
    int junk = 0;
    HDC bogus_dc = reinterpret_cast<HDC>(&junk);
    HGDIOBJ bogus = reinterpret_cast<HGDIOBJ>(&junk);
    EXPECT_EQ(SelectObject(bogus_dc, GetStockObject(WHITE_BRUSH)), nullptr);
    EXPECT_EQ(SelectObject(nullptr, nullptr), nullptr);
    EXPECT_FALSE(DeleteObject(bogus));
    EXPECT_FALSE(DeleteDC(bogus_dc));
    EXPECT_EQ(CreateCompatibleDC(bogus_dc), nullptr);
    // With a valid bitmap, a null buffer asks for the size needed and gives a non-zero answer, so
    // the 0 here comes from the handle.
    EXPECT_EQ(GetObjectW(bogus, 0, nullptr), 0);
    EXPECT_EQ(GetPixel(bogus_dc, 0, 0), CLR_INVALID);
    RECT r{0, 0, 1, 1};
    EXPECT_EQ(FillRect(bogus_dc, &r, GetStockObject(WHITE_BRUSH)), 0);
    EXPECT_EQ(DrawTextW(bogus_dc, u"1", 1, &r, 0), 0);
}

TEST(GdiDc, GetObjectReportsBitmapSizeAndRefusesShortBuffers)
{
    HBITMAP bitmap = CreateBitmap(176, 153, 1, 24, nullptr);
    BITMAP info{};
    EXPECT_EQ(GetObjectW(bitmap, 0, nullptr), (int)sizeof(BITMAP));
    // One byte too few gives 0 rather than a partly filled structure.
    EXPECT_EQ(GetObjectW(bitmap, sizeof info - 1, &info), 0);
    ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), (int)sizeof info);
    EXPECT_EQ(info.bmWidth, 176);
    EXPECT_EQ(info.bmHeight, 153);
    EXPECT_EQ(info.bmBitsPixel, 24);
    EXPECT_EQ(info.bmPlanes, 1);
    DeleteObject(bitmap);
}

TEST(GdiDc, ATestCanMakeTheNextCreationFail)
{
    // The request is used up by the first creation after it, so the call meant to fail must follow
    // directly. Left unused, it would hit some later creation.
    gdi_fail_next_creation();
    EXPECT_EQ(CreateSolidBrush(0), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NOT_ENOUGH_MEMORY);
    HBRUSH brush = CreateSolidBrush(0);  // only the next one
    EXPECT_NE(brush, nullptr);
    DeleteObject(brush);
}
