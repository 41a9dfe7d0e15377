// The Smartphone 2002 build: skin-file pictures as 24-bit device bitmaps,
// stood upright; what it cannot show it leaves out without a word.
#include "picture_cases.h"

using namespace pictures;

namespace {

// Draws BMP files built in memory as a skin's pictures, and checks where they land and which are
// left out. The tests load one picture at a time and have draw_keypad_picture stand it at the foot
// of a fresh canvas, which starts out white. That call takes the picture's rows off the bottom of
// the RECT, and draw_display then fills what remains, so the display has to be drawn second and
// with the same RECT. A picture that is left out takes no rows, and the RECT keeps its full
// height.
class Sp2002Picture : public SkinTest {};

}  // namespace

TEST_F(Sp2002Picture, DrawsFullTableAnd24BitPicturesUpright)
{
    BmpShape big_header = shape(8);
    big_header.bi_size = 52;  // the colour table follows the header, wherever it ends
    struct Case {
        const char *what;
        BmpShape picture;
    };
    const Case cases[] = {{"8 bits, 256 colours", shape(8)},
                          {"24 bits", shape(24)},
                          {"8 bits after a 52-byte header", big_header},
                          {"100 rows", shape(24, 100)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load_pictures({bmp_file(c.picture)});
        Canvas canvas(screen_width, client_height);
        RECT rect = canvas.client;
        draw_keypad_picture(canvas.dc, rect);
        EXPECT_EQ(keypad_top, client_height - c.picture.height);
        EXPECT_EQ(rect.bottom, keypad_top);
        EXPECT_EQ(wrong_pixels(canvas, c.picture, keypad_top), 0);
        // draw_display is not called here, so the row above the picture must still have the
        // canvas's white; another colour means the picture spilled over its top edge.
        EXPECT_EQ(canvas.at(3, keypad_top - 1), RGB(255, 255, 255));
    }
}

TEST_F(Sp2002Picture, ShortPictureLeavesADisplay53PixelsTaller)
{
    load_pictures({bmp_file(shape(8, 100))});
    Canvas canvas(screen_width, client_height);
    RECT rect = canvas.client;
    draw_keypad_picture(canvas.dc, rect);
    draw_display(canvas.dc, rect);
    // keypad_top is client_height - 100, so the difference is 153 - 100 = 53 whatever the height
    // of the window.
    EXPECT_EQ(keypad_top - (client_height - 153), 53);
    EXPECT_EQ(canvas.at(100, keypad_top - 1), RGB(1, 2, 3));
}

// A picture taller than the window would leave no room to show a typed digit:
// one that leaves the display less than its line of text is not drawn.
TEST_F(Sp2002Picture, PictureLeavingNoRoomForTheLineIsLeftOut)
{
    const int line = display_text_height();
    // With a line of 0 the first and third cases would both be client_height rows tall and expect
    // opposite results.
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
        Canvas canvas(screen_width, client_height);
        RECT rect = canvas.client;
        draw_keypad_picture(canvas.dc, rect);
        draw_display(canvas.dc, rect);
        EXPECT_EQ(rect.bottom, c.drawn ? client_height - c.height : client_height);
        // No pixel of the picture can pass for the display's colour: the one table entry with red
        // 1 is entry(1), and its green is 254, not 2.
        EXPECT_EQ(canvas.at(100, client_height - 1) == RGB(1, 2, 3),
                  !c.drawn);  // the display's colour
    }
}

TEST_F(Sp2002Picture, WhatItCannotShowIsLeftOutSilently)
{
    BmpShape sixteen_entries = shape(8);
    sixteen_entries.clr_used = 16;
    sixteen_entries.table_entries = 16;
    // index_16 stays below 16, so every pixel still has its table entry and only the size of the
    // table sets this picture apart.
    sixteen_entries.pixel = index_16;
    BmpShape table_short = shape(8);
    table_short.table_entries = 100;  // 256 by its depth, 100 stored
    BmpShape with_table = shape(24);
    with_table.clr_used = 5;
    with_table.table_entries = 5;
    BmpShape sixteen = shape(24);
    sixteen.depth = 16;
    Bytes header_cut = bmp_file(shape(8));
    header_cut.resize(14 + 30);  // an info block of 30 bytes, no bits
    // The offset of the bits moves to byte 44, the new end of the file, so the info block is
    // really 30 bytes long.
    patch_u32(header_cut, 10, 14 + 30);
    Bytes top_down = bmp_file(shape(24));
    // Only the sign changes: shape() gives 20 rows by default, so the stored bits still fit the
    // height.
    patch_u32(top_down, bi_height_at, (uint32_t)-20);
    Bytes size_past_block = bmp_file(shape(8));
    patch_u32(size_past_block, 14, 2000);  // biSize beyond the info block
    struct Case {
        const char *what;
        Bytes picture;
    };
    const Case cases[] = {
        {"empty slot", Bytes{}},
        {"1 bit", bmp_file(shape(1))},
        {"4 bits", bmp_file(shape(4))},
        {"8 bits with 16 colours", bmp_file(sixteen_entries)},
        {"8 bits, table cut short", bmp_file(table_short)},
        {"24 bits with a table", bmp_file(with_table)},
        {"16 bits", bmp_file(sixteen)},
        {"8-bit bits one byte short", cut(bmp_file(shape(8)), 1)},
        {"24-bit bits one byte short", cut(bmp_file(shape(24)), 1)},
        {"info block shorter than a header", header_cut},
        {"top-down rows", top_down},
        {"biSize past the info block", size_past_block},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load_pictures({c.picture});
        Canvas canvas(screen_width, client_height);
        RECT rect = canvas.client;
        draw_keypad_picture(canvas.dc, rect);
        EXPECT_EQ(rect.bottom, client_height);
        EXPECT_EQ(entry_text(), "0");
        EXPECT_EQ(canvas.count(canvas.client, RGB(255, 255, 255)), screen_width * client_height);
        EXPECT_TRUE(messages().empty());
    }
}
