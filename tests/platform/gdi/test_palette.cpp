// Palettes: real objects that select, realise and fail, and never change a pixel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gdi/gdi_object.h"
#include "platform/winapi.h"
#include "tests/platform/memory_canvas.h"

namespace {

HPALETTE make_palette(WORD entries)
{
    // The entries follow the header in one block, so the size depends on the count and has to be
    // worked out at run time. calloc leaves the entries zeroed until the loop fills them.
    size_t bytes = sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * entries;
    auto *log = static_cast<LOGPALETTE *>(std::calloc(1, bytes));
    log->palVersion = 0x300;
    log->palNumEntries = entries;
    for (WORD i = 0; i < entries; ++i)
        log->palPalEntry[i] = PALETTEENTRY{BYTE(i), BYTE(255 - i), 7, 0};
    HPALETTE palette = CreatePalette(log);
    std::free(log);
    return palette;
}

}  // namespace

TEST(GdiPalette, SelectAndRealiseLeaveThePixelsAlone)
{
    MemoryCanvas canvas(4, 4, RGB(12, 34, 56));
    HPALETTE palette = make_palette(256);
    ASSERT_NE(palette, nullptr);
    // For a palette GetObjectW yields the number of entries as one WORD, while its return value is
    // the number of bytes written, here 2.
    WORD count = 0;
    EXPECT_EQ(GetObjectW(palette, sizeof count, &count), (int)sizeof count);
    EXPECT_EQ(count, 256);

    HPALETTE previous = SelectPalette(canvas.dc, palette, FALSE);
    EXPECT_EQ(previous, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(canvas.dc), 256u);
    EXPECT_EQ(canvas.at(3, 3), RGB(12, 34, 56));
    EXPECT_TRUE(DeleteObject(palette));  // selected: freed when the DC lets it go
    // Putting the old palette back returns the deleted handle one last time and ends its
    // selection. The next call then finds no object behind that handle.
    EXPECT_EQ(SelectPalette(canvas.dc, previous, FALSE), palette);
    EXPECT_EQ(GetObjectW(palette, sizeof count, &count), 0);
}

TEST(GdiPalette, CreationFails)
{
    LOGPALETTE empty{0x300, 0, {}};
    EXPECT_EQ(CreatePalette(nullptr), nullptr);
    EXPECT_EQ(CreatePalette(&empty), nullptr);
    // The 16-entry request is valid in itself, so the null result comes from the switch. It must
    // directly precede the creation it is meant to fail.
    gdi_fail_next_creation();
    EXPECT_EQ(make_palette(16), nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectPalette(dc, nullptr, FALSE), nullptr);
    EXPECT_EQ(SelectPalette(nullptr, GetStockObject(DEFAULT_PALETTE), FALSE), nullptr);
    EXPECT_EQ(RealizePalette(nullptr), (UINT)GDI_ERROR);
    DeleteDC(dc);
}
