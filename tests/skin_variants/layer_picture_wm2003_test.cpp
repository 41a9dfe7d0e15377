// The calculator build: skin-file pictures through a palette, and the texts
// that tell in the entry line why a picture cannot be shown.
#include "picture_cases.h"
#include "platform/gdi/gdi_object.h"

using namespace pictures;

namespace {

const char no_palette[] = "Не могу создать палитру";
const char bad_format[] = "Неверный формат скина";

class Wm2003Picture : public SkinTest {
protected:
    // Paints layer 0 of the loaded skin the way the paint handler does.
    RECT paint(Canvas &canvas)
    {
        RECT rect = canvas.client;
        draw_keypad_picture(canvas.dc, rect);
        draw_display(canvas.dc, rect);
        return rect;
    }
};

}  // namespace

TEST_F(Wm2003Picture, DrawsEveryDepthWithItsTable)
{
    BmpShape short_table = shape(8);
    short_table.clr_used = 16;
    short_table.table_entries = 16;
    short_table.table = table(16);
    short_table.pixel = index_16;
    BmpShape counted_table = shape(24);  // a table count, but no table: 24 bits need none
    counted_table.clr_used = 256;
    struct Case {
        const char *what;
        BmpShape picture;
    };
    const Case cases[] = {{"1 bit", shape(1)},
                          {"4 bits", shape(4)},
                          {"8 bits", shape(8)},
                          {"24 bits", shape(24)},
                          {"8 bits with a 16-entry table", short_table},
                          {"24 bits with a table count and no table", counted_table}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load_pictures({bmp_file(c.picture)});
        calc_state.current_value = 42;
        Canvas canvas(screen_width, client_height);
        RECT rect = paint(canvas);
        EXPECT_EQ(keypad_top, client_height - 20);
        EXPECT_EQ(rect.bottom, keypad_top);
        EXPECT_EQ(wrong_pixels(canvas, c.picture, keypad_top), 0);
        EXPECT_EQ(entry_text(), "0");
        EXPECT_EQ(canvas.at(60, keypad_top - 1), RGB(1, 2, 3));  // the display above it
        EXPECT_TRUE(messages().empty());
    }
}

TEST_F(Wm2003Picture, ShortPictureLeavesATallerDisplay)
{
    load_pictures({bmp_file(shape(8, 100))});
    Canvas canvas(screen_width, client_height);
    paint(canvas);
    // the built-in pictures are 153 high: this display is 53 pixels taller
    EXPECT_EQ(keypad_top, client_height - 153 + 53);
    EXPECT_EQ(canvas.at(100, keypad_top - 1), RGB(1, 2, 3));
}

TEST_F(Wm2003Picture, PictureThatCannotBeShownSaysWhyInTheEntryLine)
{
    BmpShape big_header = shape(8);
    big_header.bi_size = 52;
    BmpShape sixteen = shape(24);
    sixteen.depth = 16;
    BmpShape table_short = shape(8);
    table_short.clr_used = 200;  // says 200 entries, holds 10
    table_short.table_entries = 10;
    BmpShape count_wraps = shape(8);  // 0x10002: 2 entries to the palette, 256 to the copy
    count_wraps.clr_used = 0x10002;
    count_wraps.table_entries = 2;
    BmpShape no_table = shape(8);  // 256 entries by its depth, none stored
    no_table.table_entries = 0;
    Bytes rle = bmp_file(shape(8));
    patch_u32(rle, bi_compression_at, 1);
    Bytes top_down = bmp_file(shape(8));
    patch_u32(top_down, bi_height_at, (uint32_t)-20);

    struct Case {
        const char *what;
        Bytes picture;
        const char *line;
        LONG height_counted;  // rows taken from the bottom despite the failure
    };
    const Case cases[] = {
        {"empty slot", Bytes{}, no_palette, 0},
        {"header of 52 bytes", bmp_file(big_header), no_palette, 0},
        {"16 bits, no table", bmp_file(sixteen), no_palette, 0},
        {"bits one byte short", cut(bmp_file(shape(8)), 1), bad_format, 20},
        {"24-bit bits one byte short", cut(bmp_file(shape(24)), 1), bad_format, 20},
        {"table shorter than its count", bmp_file(table_short), bad_format, 20},
        {"no table at all", bmp_file(no_table), bad_format, 20},
        {"table count above 16 bits", bmp_file(count_wraps), bad_format, 20},
        {"compressed", rle, bad_format, 20},
        {"top-down rows", top_down, bad_format, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load_pictures({c.picture});
        wide_copy(calc_state.entry_line, entry_line_cells, u"12");
        calc_state.current_value = 12;
        calc_state.entry_state = Mantissa;
        Canvas canvas(screen_width, client_height);
        RECT rect = canvas.client;
        draw_keypad_picture(canvas.dc, rect);
        EXPECT_EQ(entry_text(), c.line);
        EXPECT_EQ(rect.bottom, client_height - c.height_counted);
        EXPECT_EQ(calc_state.current_value, 12);  // only the text is replaced
        EXPECT_EQ(calc_state.entry_state, Mantissa);
        EXPECT_EQ(canvas.count(RECT{0, 0, screen_width, client_height}, RGB(255, 255, 255)),
                  screen_width * client_height);  // nothing drawn
        EXPECT_TRUE(messages().empty());
    }
}

// A picture taller than the window would leave no room to show a typed digit:
// one that leaves the display less than its line of text is refused.
TEST_F(Wm2003Picture, PictureLeavingNoRoomForTheLineIsRefused)
{
    const int line = display_text_height();
    ASSERT_GT(line, 0);
    const struct {
        int height;
        bool drawn;
    } cases[] = {{client_height - line, true},
                 {client_height - line + 1, false},
                 {client_height, false},
                 {client_height + 500, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height);
        load_pictures({bmp_file(shape(8, c.height))});
        wide_copy(calc_state.entry_line, entry_line_cells, u"7");
        Canvas canvas(screen_width, client_height);
        RECT rect = paint(canvas);
        EXPECT_EQ(entry_text(), c.drawn ? "7" : bad_format);
        EXPECT_EQ(rect.bottom, c.drawn ? client_height - c.height : client_height);
        EXPECT_EQ(canvas.at(100, client_height - 1) == RGB(1, 2, 3),
                  !c.drawn);  // the display's colour
    }
}

TEST_F(Wm2003Picture, ErrorTextShowsInTheDisplayAtEveryPaint)
{
    load_pictures({});
    for (int paint_count = 0; paint_count < 2; ++paint_count) {
        wide_copy(calc_state.entry_line, entry_line_cells, u"5");
        Canvas canvas(screen_width, client_height);
        paint(canvas);
        EXPECT_EQ(entry_text(), no_palette);
        EXPECT_EQ(canvas.at(88, 1), RGB(1, 2, 3));
        EXPECT_EQ(canvas.at(88, client_height - 1), RGB(1, 2, 3));  // display covers all
    }
}

TEST_F(Wm2003Picture, PaletteOfTheTableOrTheColourCube)
{
    BmpShape cut_table = shape(8);
    cut_table.table_entries = 10;  // 256 by its depth
    struct Case {
        const char *what;
        BmpShape picture;
        WORD entries;
        int held = 256;  // table entries in the info block; the rest are black
    };
    const Case cases[] = {{"4 bits", shape(4), 16},
                          {"8 bits", shape(8), 256},
                          {"24 bits", shape(24), 256},
                          {"8 bits, table cut short", cut_table, 256, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load_pictures({bmp_file(c.picture)});
        HPALETTE palette = make_skin_palette(skin.pictures[0]);
        PaletteObject *p = gdi_palette(palette);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->count, c.entries);
        for (int k = 0; k < c.entries; ++k) {
            const PALETTEENTRY &e = p->entries[k];
            COLORREF want = c.picture.depth == 24
                                ? RGB(32 * (k % 8), 32 * ((k / 8) % 8), 64 * (k / 64))
                            : k < c.held ? entry(k)
                                         : RGB(0, 0, 0);
            EXPECT_EQ(RGB(e.peRed, e.peGreen, e.peBlue), want) << k;
            EXPECT_EQ(e.peFlags, 0);
        }
        DeleteObject(palette);
    }
}
