// Drawing the built-in pictures and the display: layout, the sampled display
// colour, the indicator, grouping, and the display font.
#include "platform/gdi/gdi_object.h"
#include "platform/screen_geometry.h"
#include "skin_fixture.h"

namespace {

const COLORREF builtin_background = RGB(210, 221, 242);
const int builtin_picture_height = 153;

// The pixel (x, y from the top) of one of the picture files kept in res/.
struct BmpFile {
    Bytes bytes;
    explicit BmpFile(const char *name)
    {
        std::ifstream f(std::string(CALC_SOURCE_DIR) + "/res/" + name, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(f), {});
    }
    uint32_t u32(size_t at) const
    {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | (uint32_t)bytes[at + 3] << 24;
    }
    int width() const { return (int)u32(18); }
    int height() const { return (int)u32(22); }
    // CLR_INVALID for a file that could not be read, so the comparison fails
    // instead of reading outside it.
    COLORREF at(int x, int y) const
    {
        if (bytes.size() < 54 + 256 * 4 ||
            (size_t)u32(10) + (size_t)width() * height() > bytes.size())
            return CLR_INVALID;
        uint8_t index = bytes[u32(10) + (size_t)(height() - 1 - y) * width() + x];
        const uint8_t *q = &bytes[14 + 40 + index * 4];
        return RGB(q[2], q[1], q[0]);
    }
};

bool is_dark(COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80; }

}  // namespace

class DrawingTest : public SkinTest {};

TEST_F(DrawingTest, BuiltinPictureOfEachLayerStandsOnTheBottomEdge)
{
    struct Case {
        int layer;
        const char *file;
    };
    const Case cases[] = {{0, "keypad_digits.bmp"},
                          {1, "keypad_left.bmp"},
                          {2, "keypad_up.bmp"},
                          {3, "keypad_right.bmp"},
                          {4, "keypad_down.bmp"}};
    load_builtin_skin();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        BmpFile bmp(c.file);
        ASSERT_EQ(bmp.width(), screen_width);
        ASSERT_EQ(bmp.height(), builtin_picture_height);
        EXPECT_EQ(bmp.at(5, 5), builtin_background);
        calc_state.keypad_layer = c.layer;
        Canvas canvas(screen_width, client_height);
        RECT rect = canvas.client;
        draw_builtin_picture(canvas.dc, rect);
        EXPECT_EQ(keypad_top, client_height - builtin_picture_height);
        EXPECT_EQ(rect.bottom, keypad_top);
        EXPECT_EQ(rect.top, 0);
        int wrong = 0;
        for (int y = 0; y < builtin_picture_height; ++y)
            for (int x = 0; x < screen_width; ++x)
                wrong += canvas.at(x, keypad_top + y) != bmp.at(x, y);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(canvas.at(10, keypad_top - 1), RGB(255, 255, 255));  // nothing above it
    }
}

TEST_F(DrawingTest, BuiltinSkinDisplayIsSampledBackgroundWithBlackText)
{
    load_builtin_skin();
    wide_copy(calc_state.entry_line, entry_line_cells, u"8");
    Canvas canvas(screen_width, client_height);
    RECT rect = canvas.client;
    draw_builtin_picture(canvas.dc, rect);
    EXPECT_EQ(skin.display_background, builtin_background);
    draw_display(canvas.dc, rect);
    EXPECT_EQ(canvas.at(90, 1), builtin_background);
    EXPECT_EQ(canvas.at(90, keypad_top - 1), builtin_background);
    // the digit at the right edge is drawn in black
    int dark = 0;
    for (int y = 0; y < keypad_top; ++y)
        for (int x = screen_width - 20; x < screen_width; ++x)
            dark += is_dark(canvas.at(x, y));
    EXPECT_GT(dark, 5);
}

TEST_F(DrawingTest, FileSkinBackgroundZeroStaysBlackAndBuiltinResamples)
{
    skin.use_builtin_pictures = 0;
    skin.display_background = 0;
    skin.display_text_colour = RGB(255, 255, 255);
    Canvas canvas(screen_width, client_height);
    draw_display(canvas.dc, canvas.client);
    EXPECT_EQ(canvas.at(80, 100), RGB(0, 0, 0));
    EXPECT_EQ(skin.display_background, 0u);  // sampling is for built-in pictures only

    skin.display_background = RGB(9, 9, 9);
    load_builtin_skin();
    RECT rect = canvas.client;
    draw_builtin_picture(canvas.dc, rect);
    EXPECT_EQ(skin.display_background, builtin_background);
}

TEST_F(DrawingTest, MissingBuiltinPictureLeavesTheWholeClientToTheDisplay)
{
    static const ResourceTable no_resources = {nullptr, 0, nullptr};
    app_instance = instance_from_resources(&no_resources);
    load_builtin_skin();
    Canvas canvas(screen_width, client_height);
    RECT rect = canvas.client;
    draw_builtin_picture(canvas.dc, rect);
    EXPECT_EQ(rect.bottom, client_height);
    EXPECT_EQ(skin.display_background, 0u);  // nothing sampled from a picture not there
}

TEST_F(DrawingTest, DisplayFontFollowsSizeAndWeight)
{
    struct Case {
        int size, bold;
        LONG height, weight;
    };
    // the system font is 12 pixels (lfHeight -12); each size step is 2 pixels
    const Case cases[] = {{0, 0, -10, 400}, {2, 0, -14, 400}, {2, 1, -14, 700}, {4, 1, -18, 700}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size * 10 + c.bold);
        system_font_height = 0;
        options.font_size = c.size;
        options.font_bold = c.bold;
        Canvas canvas(screen_width, 40);
        draw_display(canvas.dc, canvas.client);
        EXPECT_EQ(system_font_height, -12);
        LOGFONTW made{};
        ASSERT_EQ(GetObjectW(display_font, sizeof made, &made), (int)sizeof made);
        EXPECT_EQ(made.lfHeight, c.height);
        EXPECT_EQ(made.lfWeight, c.weight);
        DeleteObject(display_font);
    }
}

TEST_F(DrawingTest, DisplayFontIsMadeOnceAndKeptAcrossPaints)
{
    Canvas canvas(screen_width, 40);
    draw_display(canvas.dc, canvas.client);
    HFONT first = display_font;
    draw_display(canvas.dc, canvas.client);
    EXPECT_EQ(display_font, first);
    // the font command: delete, then make it anew from the new size
    DeleteObject(display_font);
    options.font_size = 4;
    create_display_font();
    EXPECT_EQ(display_logfont.lfHeight, -18);
    EXPECT_NE(gdi_font(display_font), nullptr);
}

namespace {

// The display as it must look: background, then text drawn by DrawTextW with
// the display font at one side.
void draw_reference(Canvas &canvas, const char16_t *text, UINT side)
{
    HBRUSH brush = CreateSolidBrush(skin.display_background);
    FillRect(canvas.dc, &canvas.client, brush);
    DeleteObject(brush);
    SetBkColor(canvas.dc, skin.display_background);
    SetTextColor(canvas.dc, skin.display_text_colour);
    HGDIOBJ old = SelectObject(canvas.dc, display_font);
    RECT r = canvas.client;
    DrawTextW(canvas.dc, text, -1, &r, DT_SINGLELINE | DT_VCENTER | side);
    SelectObject(canvas.dc, old);
}

int differing(const Canvas &a, const Canvas &b, int left, int right)
{
    int n = 0;
    for (int y = 0; y < a.client.bottom; ++y)
        for (int x = left; x < right; ++x)
            n += a.at(x, y) != b.at(x, y);
    return n;
}

// Pixels from x = left on that differ between the drawn display and the
// reference drawing of text at one side.
int display_differs_from(const char16_t *text, UINT side, int left)
{
    Canvas shown(screen_width, 27), expected(screen_width, 27);
    draw_display(shown.dc, shown.client);
    draw_reference(expected, text, side);
    return differing(shown, expected, left, screen_width);
}

}  // namespace

TEST_F(DrawingTest, IndicatorTellsRepresentationOrAngleUnit)
{
    struct Case {
        Representation rep;
        AngleUnit unit;
        const char16_t *shown;
    };
    const Case cases[] = {
        {Decimal, Radian, u"rd"},    {Decimal, Grad, u"gr"},      {Decimal, Degree, u"dg"},
        {DecimalExp, Radian, u"rd"}, {DecimalExp, Degree, u"dg"}, {Hex, Degree, u"H"},
        {Binary, Grad, u"B"},
    };
    skin.display_background = RGB(240, 240, 200);
    calc_state.entry_line[0] = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(utf8_from_wide(c.shown));
        options.representation = c.rep;
        options.angle_unit = c.unit;
        EXPECT_EQ(display_differs_from(c.shown, DT_LEFT, 0), 0);
    }
}

TEST_F(DrawingTest, GroupingShowsTheGroupedLine)
{
    struct Case {
        Representation rep;
        const char16_t *line, *shown;
    };
    const Case cases[] = {
        {Decimal, u"1234567.891", u"1 234 567.891"},
        {Hex, u"1FFFFF", u"1F FFFF"},
        {Decimal, u"-1234567", u"-1234567"},
    };
    skin.display_background = RGB(255, 255, 255);
    options.digit_grouping = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(utf8_from_wide(c.line));
        options.representation = c.rep;
        wide_copy(calc_state.entry_line, entry_line_cells, c.line);
        EXPECT_EQ(display_differs_from(c.shown, DT_RIGHT, 60), 0);
    }
}

TEST(GroupDigits, GroupsOnlyTheLeadingRunFromItsEnd)
{
    struct Case {
        const char16_t *text;
        int size;
        const char16_t *grouped;
    };
    const Case cases[] = {
        {u"1234567.891", 3, u"1 234 567.891"},
        {u"123456", 3, u"123 456"},
        {u"12+", 3, u"12+"},
        {u"1FFFFF", 4, u"1F FFFF"},
        {u"101101", 4, u"10 1101"},
        {u"10", 4, u"10"},
        {u"1234", 4, u"1234"},
        {u"12345", 4, u"1 2345"},
        {u"-1234567", 3, u"-1234567"},  // a leading minus ends the run at once
        {u"0", 3, u"0"},
        {u"ERROR", 3, u"ERROR"},  // E is a hex digit, R is not: run of 1
        {u"1.234560e+003", 3, u"1.234560e+003"},
        {u"", 3, u""},
        {u"1234&&", 3, u"1 234&&"},  // the and-operator stays as stored
        {u"abc123", 3, u"abc123"},   // lower case is not a digit of the run
        {u"11111111111111111111111111111111", 4, u"1111 1111 1111 1111 1111 1111 1111 1111"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(utf8_from_wide(c.text));
        LPWSTR out = group_digits(c.text, c.size);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(utf8_from_wide(out), utf8_from_wide(c.grouped));
        LocalFree(out);
    }
}

TEST(PictureColourCount, ByTableCountOrDepth)
{
    struct Case {
        WORD depth;
        DWORD clr_used;
        UINT count;
    };
    const Case cases[] = {{1, 0, 2},   {4, 0, 16}, {8, 0, 256},     {24, 0, 0}, {16, 0, 0},
                          {8, 17, 17}, {24, 5, 5}, {8, 0x10002, 2}, {32, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.depth * 100000 + c.clr_used);
        BITMAPINFOHEADER h{};
        h.biSize = 40;
        h.biBitCount = c.depth;
        h.biClrUsed = c.clr_used;
        EXPECT_EQ(picture_colour_count(&h), c.count);
    }
}

namespace {

// The display as it must look with the number drawn at font size `size` (the
// indicator always in the chosen display font).
void draw_fitted_reference(Canvas &canvas, const char16_t *indicator, const char16_t *text,
                           int size)
{
    HBRUSH brush = CreateSolidBrush(skin.display_background);
    FillRect(canvas.dc, &canvas.client, brush);
    DeleteObject(brush);
    SetBkColor(canvas.dc, skin.display_background);
    SetTextColor(canvas.dc, skin.display_text_colour);
    HGDIOBJ old = SelectObject(canvas.dc, display_font);
    RECT r = canvas.client;
    DrawTextW(canvas.dc, indicator, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    LOGFONTW font = display_logfont;
    font.lfHeight = system_font_height - 2 * size + 2;
    HFONT sized = CreateFontIndirectW(&font);
    SelectObject(canvas.dc, sized);
    DrawTextW(canvas.dc, text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    SelectObject(canvas.dc, old);
    DeleteObject(sized);
}

}  // namespace

// A number wider than the room beside the indicator: a smaller font size, then
// a cut at the front, never digits over the indicator or off the screen.
TEST_F(DrawingTest, NumberTooWideShrinksThenLosesItsLeadingDigitsBehindAnEllipsis)
{
    struct Case {
        const char16_t *line;
        int chosen_size;  // options.font_size
        int grouping;
        const char16_t *shown;
        int shown_size;  // the font size the number is drawn in
    };
    // clang-format off
    const Case cases[] = {
        {u"123", 4, 0, u"123", 4},                                            // fits: untouched
        {u"1234567890123456", 4, 0, u"1234567890123456", 2},                   // one size smaller is too wide still
        {u"1234567890123456", 0, 0, u"1234567890123456", 0},                   // the smallest fits it
        {u"1234567890123456789012345678901234567890", 2, 0,
         u"\u202689012345678901234567890", 0},                                // none fits: cut at the front
        {u"12345678901234567890", 1, 1, u"12 345 678 901 234 567 890", 0},   // grouped, shrunk
        {u"123456789012345678901234567890", 3, 1,
         u"\u202612 345 678 901 234 567 890", 0},                             // grouped, then cut
        {u"12&&345678901234567890123456", 0, 0,
         u"\u2026345678901234567890123456", 0},                               // the cut never halves "&&"
        {u"1&&&&&345678901234567890123456", 0, 0,
         u"\u2026&345678901234567890123456", 0},                              // an odd run: its pairs from its first
        {u"-1.234568e+300", 4, 0, u"-1.234568e+300", 4},
    };
    // clang-format on
    skin.display_background = RGB(255, 255, 255);
    for (const Case &c : cases) {
        SCOPED_TRACE(utf8_from_wide(c.line));
        options.font_size = c.chosen_size;
        options.digit_grouping = c.grouping;
        system_font_height = 0;  // the display font of the chosen size, made at this paint
        wide_copy(calc_state.entry_line, entry_line_cells, c.line);
        Canvas shown(screen_width, 27), expected(screen_width, 27);
        draw_display(shown.dc, shown.client);
        draw_fitted_reference(expected, u"rd", c.shown, c.shown_size);
        EXPECT_EQ(differing(shown, expected, 0, screen_width), 0);
        DeleteObject(display_font);
    }
}
