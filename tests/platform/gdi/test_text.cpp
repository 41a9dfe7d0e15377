// Fonts and text: alignment, centring, prefixes, weights and heights, the
// characters the calculator shows, opaque cells, measuring, and no face at all.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/text_render.h"
#include "platform/winapi.h"
#include "tests/platform/memory_canvas.h"

namespace {

// Checks text output by drawing into memory bitmaps and reading the pixels back. Some tests take
// the inclusive box of pixels that differ from the white paper and compare its edges with the
// rectangle; others draw the same content two ways and compare whole canvases. A canvas keeps its
// font selected for its whole life, while expected sizes come from a separate measuring DC. One
// test switches the font files and must switch them back before later canvases draw.
const COLORREF paper = RGB(255, 255, 255);

// Starts from the stock system font's description, so only height and weight differ between fonts.
// A negative height asks for a character height, a positive one for the height of the whole cell.
// The caller must delete the returned font.
HFONT make_font(LONG height, LONG weight = FW_NORMAL)
{
    LOGFONTW log{};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof log, &log);
    log.lfHeight = height;
    log.lfWeight = weight;
    return CreateFontIndirectW(&log);
}

// A canvas with a font selected, black on white, opaque background.
struct TextCanvas : MemoryCanvas {
    // Owned by the canvas. Tests may lend it to extent() but must not delete it.
    HFONT font;
    HGDIOBJ old_font;
    // The base is built first, so the DC exists and is already filled with paper when the body
    // selects the font.
    TextCanvas(int w, int h, LONG height = -12, LONG weight = FW_NORMAL)
        : MemoryCanvas(w, h, paper), font(make_font(height, weight))
    {
        old_font = SelectObject(dc, font);
    }
    // Runs before the base destructor, so the DC is still alive here. The old font goes back first
    // because GDI does not allow deleting a font that is still selected.
    ~TextCanvas()
    {
        SelectObject(dc, old_font);
        DeleteObject(font);
    }
    // The rectangle is taken by value, so changes DrawTextW makes to it are lost; tests that need
    // the measured rectangle call DrawTextW themselves. The result is the text height, with 0
    // meaning failure.
    int draw(const char16_t *text, RECT r, UINT format)
    {
        return DrawTextW(dc, text, -1, &r, format);
    }
    // Loops over this canvas's size only, so both canvases must have the same dimensions.
    bool same_as(const TextCanvas &other) const
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) != other.at(x, y))
                    return false;
        return true;
    }
};

// Measures on a DC of its own, with no bitmap selected since nothing is drawn. The font is only
// borrowed: it is deselected before the DC goes, and the caller still deletes it. An '&' is
// measured as an ordinary character here.
SIZE extent(HFONT font, const char16_t *text)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(std::u16string(text).size()), &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    return size;
}

}  // namespace

TEST(Text, RightAlignedTextEndsAtTheRightEdge)
{
    const char16_t *texts[] = {u"0", u"1234567.891", u"-9", u"ERROR", u"1F FFFF", u"1.234560e+003"};
    for (const char16_t *text : texts) {
        SCOPED_TRACE(std::string(text, text + std::u16string(text).size()));
        TextCanvas canvas(176, 30);
        SetBkMode(canvas.dc, TRANSPARENT);
        // The rectangle stops six columns short of the 176-column canvas, so ink running past
        // column 169 would show up instead of being lost at the bitmap's edge.
        ASSERT_GT(canvas.draw(text, RECT{0, 0, 170, 30}, DT_SINGLELINE | DT_VCENTER | DT_RIGHT), 0);
        RECT ink = canvas.ink(paper);
        EXPECT_GE(ink.right, 168);  // the last inked column is 169 or 168
        EXPECT_LE(ink.right, 169);
    }
}

TEST(Text, VerticalCentringPutsTheLineCellInTheMiddle)
{
    struct Case {
        LONG height;
        int rect_height;
    };
    const Case cases[] = {{-12, 40}, {-14, 40}, {-20, 31}, {-12, 15}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "lfHeight " << c.height << " in " << c.rect_height);
        TextCanvas canvas(60, 60, c.height);
        SetBkColor(canvas.dc, RGB(0, 0, 255));
        SetTextColor(canvas.dc, RGB(0, 0, 255));  // everything drawn is the cell
        int line =
            canvas.draw(u"8", RECT{0, 10, 60, 10 + c.rect_height}, DT_SINGLELINE | DT_VCENTER);
        ASSERT_GT(line, 0);
        RECT cell = canvas.ink(paper);
        // Both edges of the ink box are inclusive, hence the + 1.
        EXPECT_EQ(cell.bottom - cell.top + 1, line);
        // The rectangle covers rows 10 to 10 + rect_height - 1, so these are the blank rows on
        // each side. With an odd remainder they cannot be equal: a 15-row line in 40 rows leaves
        // 25, split 12 and 13, which is why a difference of 1 passes.
        int above = cell.top - 10, below = 10 + c.rect_height - 1 - cell.bottom;
        EXPECT_LE(std::abs(above - below), 1) << "above " << above << " below " << below;
    }
}

TEST(Text, PrefixesShowOneAmpersandAndUnderlineTheNextCharacter)
{
    struct Case {
        const char16_t *prefixed;
        const char16_t *shown;  // the same drawn with DT_NOPREFIX
        // False means both canvases must match pixel for pixel; true allows exactly one extra row.
        bool underlined;
    };
    const Case cases[] = {
        {u"7&&3", u"7&3", false},
        {u"&&", u"&", false},
        {u"&Выход", u"Выход", true},
        {u"На&стройки", u"Настройки", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.prefixed, c.prefixed + std::u16string(c.prefixed).size()));
        TextCanvas with(120, 24), without(120, 24);
        with.draw(c.prefixed, RECT{0, 0, 120, 24}, DT_SINGLELINE | DT_VCENTER);
        without.draw(c.shown, RECT{0, 0, 120, 24}, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (!c.underlined) {
            EXPECT_TRUE(with.same_as(without));
            continue;
        }
        // The only difference is one underline row below the letter.
        int rows_differing = 0, first_x = -1, last_x = -1;
        for (int y = 0; y < 24; ++y) {
            bool row_differs = false;
            for (int x = 0; x < 120; ++x)
                if (with.at(x, y) != without.at(x, y)) {
                    row_differs = true;
                    // The underline is solid text colour, black by default, so a differing pixel
                    // may not be a blended shade.
                    EXPECT_EQ(with.at(x, y), RGB(0, 0, 0));
                    if (first_x < 0)
                        first_x = x;
                    last_x = x;
                }
            // The bool adds 0 or 1, so a row counts once however many of its pixels differ.
            rows_differing += row_differs;
        }
        EXPECT_EQ(rows_differing, 1);
        // A gap above 2 means the underline spans at least four columns, not a stray dot.
        EXPECT_GT(last_x - first_x, 2);
    }
    TextCanvas doubled(120, 24), single(120, 24);
    doubled.draw(u"&&", RECT{0, 0, 120, 24}, DT_SINGLELINE | DT_NOPREFIX);
    single.draw(u"&&", RECT{0, 0, 120, 24}, DT_SINGLELINE);
    EXPECT_GT(doubled.ink(paper).right, single.ink(paper).right);  // DT_NOPREFIX shows both
}

TEST(Text, BoldIsWiderAndLargerHeightsAreTaller)
{
    HFONT regular = make_font(-12), bold = make_font(-12, FW_BOLD), larger = make_font(-14);
    // Ten digits add up small differences in character width, so they survive rounding to whole
    // pixels.
    SIZE r = extent(regular, u"1234567890"), b = extent(bold, u"1234567890"),
         l = extent(larger, u"1234567890");
    EXPECT_GT(b.cx, r.cx);
    EXPECT_GT(l.cy, r.cy);
    EXPECT_GT(l.cx, r.cx);

    // Repeats the height comparison on drawn pixels, since measured sizes alone do not show that
    // the glyphs grew.
    TextCanvas small(40, 40, -12), tall(40, 40, -14);
    small.draw(u"8", RECT{0, 0, 40, 40}, DT_SINGLELINE);
    tall.draw(u"8", RECT{0, 0, 40, 40}, DT_SINGLELINE);
    RECT a = small.ink(paper), t = tall.ink(paper);
    EXPECT_GT(t.bottom - t.top, a.bottom - a.top);
    DeleteObject(regular);
    DeleteObject(bold);
    DeleteObject(larger);
}

TEST(Text, PositiveHeightIsTheCellHeight)
{
    for (LONG cell : {13, 16, 20, 30}) {
        HFONT font = make_font(cell);
        // One pixel of rounding is accepted: for a cell of 13, heights 12 to 14 pass.
        EXPECT_NEAR(extent(font, u"8").cy, cell, 1) << cell;
        DeleteObject(font);
    }
}

TEST(Text, CyrillicPiAndRootHaveTheirOwnGlyphs)
{
    // A character no font here has draws the missing-glyph box; the calculator's never do.
    TextCanvas missing(30, 30);
    // U+E000 is a private-use code point, so its picture serves as the reference for a missing
    // glyph.
    missing.draw(u"\uE000", RECT{0, 0, 30, 30}, DT_SINGLELINE);
    const char16_t *shown[] = {u"π", u"√", u"Ж", u"ы", u"Ё", u"й"};
    for (const char16_t *c : shown) {
        SCOPED_TRACE(std::string(c, c + 1));
        TextCanvas canvas(30, 30);
        canvas.draw(c, RECT{0, 0, 30, 30}, DT_SINGLELINE);
        // Needed beside the comparison below: a blank canvas would also differ from the box, but
        // its ink.right stays -1.
        EXPECT_GE(canvas.ink(paper).right, 0);
        EXPECT_FALSE(canvas.same_as(missing));
    }
}

TEST(Text, OpaqueFillsTheCellAndGlyphsAreBlendedOntoIt)
{
    TextCanvas canvas(80, 30);
    SetBkColor(canvas.dc, RGB(210, 221, 242));
    SetTextColor(canvas.dc, RGB(0, 0, 0));
    int line = canvas.draw(u"123", RECT{10, 0, 80, 30}, DT_SINGLELINE | DT_VCENTER);
    RECT cell = canvas.ink(paper);
    // Measured with the canvas's own font, so the filled cell must be exactly as wide as the
    // text's advance, not just its ink.
    SIZE size = extent(canvas.font, u"123");
    EXPECT_EQ(cell.left, 10);
    EXPECT_EQ(cell.right - cell.left + 1, size.cx);
    EXPECT_EQ(cell.bottom - cell.top + 1, line);
    // Counts pixels that are neither pure background nor pure text colour. At least one proves
    // that glyph edges are smoothed against the fill.
    int between = 0;
    for (int y = cell.top; y <= cell.bottom; ++y)
        for (int x = cell.left; x <= cell.right; ++x) {
            COLORREF p = canvas.at(x, y);
            if (p != RGB(210, 221, 242) && p != RGB(0, 0, 0))
                ++between;  // a blend of the two
        }
    EXPECT_GT(between, 0);

    TextCanvas clear(80, 30);
    SetBkMode(clear.dc, TRANSPARENT);
    // The colour is set although transparent mode must ignore it, so finding it anywhere below
    // would mean the cell was filled.
    SetBkColor(clear.dc, RGB(210, 221, 242));
    clear.draw(u"123", RECT{10, 0, 80, 30}, DT_SINGLELINE | DT_VCENTER);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_NE(clear.at(x, y), RGB(210, 221, 242));
}

TEST(Text, TextStaysInsideItsRectangle)
{
    TextCanvas canvas(100, 30, -20);
    // Twenty digits at this height overflow a rectangle of 40 by 12 pixels, so clipping is tested
    // on the left, top and bottom as well as the right. Right and bottom are exclusive, giving 59
    // and 19 as the last allowed column and row.
    canvas.draw(u"12345678901234567890", RECT{20, 8, 60, 20},
                DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
    RECT ink = canvas.ink(paper);
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.right, 59);
    EXPECT_GE(ink.top, 8);
    EXPECT_LE(ink.bottom, 19);
}

TEST(Text, CalcRectMeasuresWithoutDrawing)
{
    TextCanvas canvas(100, 30);
    // Starts as a single pixel, so matching sizes afterwards can only come from the measurement.
    RECT r{5, 5, 6, 6};
    int height = DrawTextW(canvas.dc, u"Выход", -1, &r, DT_SINGLELINE | DT_CALCRECT);
    SIZE size = extent(canvas.font, u"Выход");
    EXPECT_EQ(height, size.cy);
    EXPECT_EQ(r.right - r.left, size.cx);
    EXPECT_EQ(r.bottom - r.top, size.cy);
    EXPECT_LT(canvas.ink(paper).right, 0);
    RECT prefixed{0, 0, 0, 0};
    // The count of 6 covers the '&' and five letters. The left edge is 0, so right is the width
    // itself.
    DrawTextW(canvas.dc, u"&Выход", 6, &prefixed, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(prefixed.right, size.cx);  // the '&' takes no room
}

TEST(Text, WordBreakWrapsAtSpacesWithinTheWidth)
{
    TextCanvas canvas(100, 80);
    const char16_t *text = u"Недостаточно памяти для скина";
    RECT r{0, 0, 90, 80};
    int one_line = extent(canvas.font, u"Н").cy;
    int height = canvas.draw(text, r, DT_WORDBREAK);
    EXPECT_GE(height, 2 * one_line);
    // Wrapped text must be a whole number of lines high, with no extra spacing between them.
    EXPECT_EQ(height % one_line, 0);
    RECT ink = canvas.ink(paper);
    EXPECT_LE(ink.right, 89);
    // Ink below the first line's rows shows that the second line was drawn and not merely counted
    // in the height.
    EXPECT_GT(ink.bottom, one_line);
    SIZE measured;
    // Measuring directly must agree with drawing, so it gets the canvas's settings: height 12, not
    // bold, and the rectangle's width of 90.
    ASSERT_TRUE(measure_text(text, -1, TextFont{12, false}, DT_WORDBREAK, 90, measured));
    EXPECT_EQ(measured.cy, height);
    EXPECT_LE(measured.cx, 90);
}

TEST(Text, WithoutAnyFaceTextFailsAndNothingIsDrawn)
{
    text_use_font_files("/nonexistent/font.ttf", nullptr);
    {
        // The inner scope destroys this canvas and its font before the font files are switched
        // back.
        TextCanvas canvas(60, 20);
        EXPECT_EQ(canvas.draw(u"123", RECT{0, 0, 60, 20}, DT_SINGLELINE), 0);
        EXPECT_LT(canvas.ink(paper).right, 0);
        SIZE size{};
        EXPECT_FALSE(GetTextExtentPoint32W(canvas.dc, u"123", 3, &size));
        EXPECT_EQ(text_line_height(TextFont{}), 0);
    }
    text_use_font_files(nullptr, nullptr);  // back to fontconfig's faces
    TextCanvas canvas(60, 20);
    EXPECT_GT(canvas.draw(u"123", RECT{0, 0, 60, 20}, DT_SINGLELINE), 0);
}

TEST(Text, OddInputIsHandled)
{
    TextCanvas canvas(60, 20);
    RECT r{0, 0, 60, 20};
    EXPECT_EQ(DrawTextW(canvas.dc, nullptr, -1, &r, DT_SINGLELINE), 0);
    EXPECT_EQ(DrawTextW(canvas.dc, u"1", 1, nullptr, DT_SINGLELINE), 0);
    EXPECT_GT(DrawTextW(canvas.dc, u"", 0, &r, DT_SINGLELINE),
              0);  // an empty line still has a height
    EXPECT_GT(DrawTextW(canvas.dc, u"12&", -1, &r, DT_SINGLELINE),
              0);  // a trailing '&' shows nothing
    // A high surrogate followed by '1', then a low one with nothing before it to pair with:
    // neither half forms a character.
    const char16_t lone_surrogates[] = {0xD800, u'1', 0xDC00, 0};
    EXPECT_GT(DrawTextW(canvas.dc, lone_surrogates, -1, &r, DT_SINGLELINE), 0);
    HFONT huge = make_font(-100000);
    HGDIOBJ old = SelectObject(canvas.dc, huge);
    EXPECT_GT(DrawTextW(canvas.dc, u"8", 1, &r, DT_SINGLELINE), 0);  // kept to a sane size
    // The canvas's own font is selected again so that the huge one can be deleted.
    SelectObject(canvas.dc, old);
    DeleteObject(huge);
}

// A line too wide for its rectangle ends in "…" (a centred one is shown from
// its start); a line that fits is drawn as without the flag.
TEST(Text, EndEllipsisEndsALineTooWideAndLeavesOneThatFits)
{
    const UINT one_line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    const char16_t *wide = u"Валюты быстрого выбора";
    HFONT font = make_font(-12);
    // The rectangle is exactly as wide as the expected shortened text, so the cut falls at the
    // same letter whatever face is in use. The measuring font must match TextCanvas's default
    // height and weight.
    const int limit = extent(font, u"Валюты быстрого в…").cx;
    DeleteObject(font);
    struct Case {
        const char *what;
        const char16_t *text;
        UINT format;
        const char16_t *shown;  // what the same rectangle shows without the flag
        // Differs from format only for the centred line that is too wide, which is expected to
        // look left-aligned.
        UINT shown_format;
    };
    const Case cases[] = {
        {"left, too wide", wide, DT_LEFT, u"Валюты быстрого в…", DT_LEFT},
        {"centred, too wide", wide, DT_CENTER, u"Валюты быстрого в…", DT_LEFT},
        {"left, fits", u"Рубль", DT_LEFT, u"Рубль", DT_LEFT},
        {"centred, fits", u"Рубль", DT_CENTER, u"Рубль", DT_CENTER},
        {"right, too wide: cut as before", wide, DT_RIGHT, wide, DT_RIGHT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TextCanvas with(200, 20), without(200, 20);
        // Starting at column 4 leaves paper on both sides, where text leaving the rectangle would
        // make the canvases differ.
        RECT r{4, 0, 4 + limit, 20};
        ASSERT_GT(with.draw(c.text, r, one_line | c.format | DT_END_ELLIPSIS), 0);
        ASSERT_GT(without.draw(c.shown, r, one_line | c.shown_format), 0);
        EXPECT_TRUE(with.same_as(without));
        RECT ink = with.ink(paper);
        EXPECT_LT(ink.right, r.right);  // nothing past the rectangle
    }
}
