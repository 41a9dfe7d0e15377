// Text: DrawTextW, GetTextExtentPoint32W, CreateFontIndirectW, and the layer's
// own text onto a Surface (text_drawing.h). Lines are laid out on whole pixels
// from the cached glyphs behind font.h and blended onto what is below them.
// DT_END_ELLIPSIS ends a line too wide for its rectangle in "…", and shows a
// centred one from its start, so that what is cut is never lost unseen.
// Not imitated: tabs, path and word ellipses, DT_MODIFYSTRING, DT_EXPANDTABS,
// right-to-left text; a right-aligned line too wide is cut at its left.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/drawn_text.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_object.h"
#include "platform/gdi/text_render.h"

namespace {

// Text is first laid out and then measured or drawn. draw_text and measure_text both have lay_out
// fill the shared scratch layout: it turns UTF-16 into pointers to glyphs, finish_line closes a
// run of them, and wrap_line may split that run. Widths are summed in 1/64 pixel and rounded only
// for a size or a position. The GDI calls at the end resolve an HDC or LOGFONTW to a TextFont and
// go through the same two functions. The next text call clears the layout, so a result must be
// used up before then.
const int system_font_pixels = 12;  // what lfHeight 0 asks for

// The glyph is borrowed, not owned. wrap_line recognises a space by this address, so the same font
// and code must keep giving the same pointer while a layout is in use.
struct LaidChar {
    const Glyph *glyph;
    bool underline;
};

// Rounds to the nearest pixel, halves up: 95 gives 1, 96 gives 2.
int pixels(int v64) { return (v64 + 32) >> 6; }

// A line of a layout: a run of its characters.
struct Line {
    // An index into Layout::chars rather than a pointer, because the array may move as later lines
    // are added.
    size_t first = 0, count = 0;
    int width64 = 0;  // sum of the advances, 1/64 pixel
    int width() const { return pixels(width64); }
};

size_t text_length(const char16_t *text, int count)
{
    // A count of zero or more is taken as it stands, without looking for a terminator; a negative
    // one makes the loop below search for it.
    if (count >= 0)
        return static_cast<size_t>(count);
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

// The next code point of UTF-16 text; a lone surrogate stands for itself.
char32_t next_code(const char16_t *text, size_t length, size_t &i)
{
    char32_t c = text[i++];
    // The bound is tested before the second unit is read, so a high surrogate at the end of the
    // text stands alone. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (c >= 0xD800 && c < 0xDC00 && i < length && text[i] >= 0xDC00 && text[i] < 0xE000)
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    return c;
}

// The characters of all lines in one array, so that laying out text again
// reuses the storage of the last time instead of asking the heap on every key.
struct Layout {
    std::vector<LaidChar> chars;
    std::vector<Line> lines;
    size_t line_start = 0;  // the first character of the line being laid out
    const FontMetrics *metrics = nullptr;
    int line_height() const { return metrics->ascent + metrics->descent; }
    int width() const
    {
        int w = 0;
        for (const Line &line : lines)
            w = std::max(w, line.width());
        return w;
    }
    // At least one line height after a successful lay_out, even for empty text, since finish_line
    // adds a line there too.
    int height() const { return static_cast<int>(lines.size()) * line_height(); }
    const LaidChar *begin(const Line &line) const { return chars.data() + line.first; }
    const LaidChar *end(const Line &line) const { return begin(line) + line.count; }
};

// The one layout that text calls fill: the layer runs on one thread, and no
// text call is made while another one draws.
Layout &scratch_layout()
{
    static Layout layout;
    // clear() keeps the capacity, which is what makes the reuse work.
    layout.chars.clear();
    layout.lines.clear();
    layout.line_start = 0;
    layout.metrics = nullptr;
    return layout;
}

int advances(const LaidChar *from, const LaidChar *to)
{
    int width64 = 0;
    for (const LaidChar *c = from; c < to; ++c)
        width64 += c->glyph->advance;
    return width64;
}

// Where a line may be broken for DT_WORDBREAK: after each run of spaces.
void wrap_line(Layout &layout, Line line, int limit, const Glyph *space)
{
    // With 5-pixel characters and a limit of 20, "aa bb cc" is 40 wide: the scan passes the limit
    // at the second 'b' with the cut at the first space, so "aa" is pushed and "bb cc" goes round
    // again. That is 25 wide and splits into "bb" and "cc".
    while (line.width() > limit && line.count > 1) {
        const LaidChar *chars = layout.begin(line);
        int x64 = 0;
        size_t cut = 0;  // characters kept on this line
        for (size_t i = 0; i < line.count; ++i) {
            // A space at the start of the line is no place to cut, as it would leave nothing on
            // this line.
            if (chars[i].glyph == space && x64 > 0 && i > 0)
                cut = i;
            x64 += chars[i].glyph->advance;
            if (pixels(x64) > limit && cut > 0)
                break;
        }
        if (cut == 0 || pixels(x64) <= limit)
            break;  // a single word wider than the line stays whole
        // The character at the cut is a space, so next moves at least one past it. The remainder
        // therefore shrinks on each round and the loop ends.
        size_t next = cut;
        while (next < line.count && chars[next].glyph == space)
            ++next;
        layout.lines.push_back(Line{line.first, cut, advances(chars, chars + cut)});
        line.first += next;
        line.count -= next;
        line.width64 = advances(layout.begin(line), layout.end(line));
    }
    layout.lines.push_back(line);
}

// Ends the line of the characters laid since the last line.
void finish_line(Layout &layout, UINT format, int limit, const Glyph *space)
{
    // The width is filled in afterwards because advances needs the line's bounds.
    Line line{layout.line_start, layout.chars.size() - layout.line_start, 0};
    line.width64 = advances(layout.begin(line), layout.end(line));
    layout.line_start = layout.chars.size();
    // DT_SINGLELINE wins over DT_WORDBREAK.
    if (format & DT_WORDBREAK && !(format & DT_SINGLELINE))
        wrap_line(layout, line, limit, space);
    else
        layout.lines.push_back(line);
}

// Turns text into lines of glyphs; false when there is no face to draw with.
bool lay_out(const char16_t *text, int count, TextFont font, UINT format, int limit, Layout &layout)
{
    layout.metrics = font_metrics(font);
    if (!layout.metrics)
        return false;
    const Glyph *space = font_glyph(font, U' ');
    const Glyph *const *known = font_first_glyphs(font);
    size_t length = text ? text_length(text, count) : 0;
    bool prefix = !(format & DT_NOPREFIX);
    for (size_t i = 0; i < length;) {
        char32_t c = next_code(text, length, i);
        bool underline = false;
        if (prefix && c == u'&') {
            if (i >= length)
                break;  // a lone '&' at the end shows nothing
            c = next_code(text, length, i);
            underline = c != u'&';  // "&&" is one '&'
        }
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            if (!(format & DT_SINGLELINE))
                finish_line(layout, format, limit, space);
            continue;
        }
        const Glyph *glyph = c < font_first_codes && known[c] ? known[c] : font_glyph(font, c);
        if (!glyph)
            return false;
        layout.chars.push_back(LaidChar{glyph, underline});
    }
    finish_line(layout, format, limit, space);
    return true;
}

// (below * (255 - alpha) + colour * alpha + 127) / 255 in each channel, red and
// blue side by side in 16-bit lanes: no lane's sum reaches 65535, below which
// (x + 1 + (x >> 8)) >> 8 is x / 255 exactly.
inline uint32_t blend(uint32_t below, uint32_t colour, unsigned alpha)
{
    const unsigned inverse = 255 - alpha;
    uint32_t rb = (below & 0xFF00FF) * inverse + (colour & 0xFF00FF) * alpha + 0x7F007F;
    uint32_t g = ((below >> 8) & 0xFF) * inverse + ((colour >> 8) & 0xFF) * alpha + 127;
    rb = ((rb + 0x10001 + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    g = (g + 1 + (g >> 8)) >> 8;
    return rb | g << 8;
}

// The coverage holds one byte per pixel in rows of glyph.width, and glyph.top counts upwards from
// the baseline. The clip must lie within the surface, because rows and columns are not checked
// again here; draw_text sees to that.
void draw_glyph(Surface &surface, const RECT &clip, const Glyph &glyph, int pen_x, int baseline,
                uint32_t rgb)
{
    int x0 = pen_x + glyph.left;
    int y0 = baseline - glyph.top;
    int top = std::max<int>(y0, clip.top), bottom = std::min<int>(y0 + glyph.rows, clip.bottom);
    int left = std::max<int>(x0, clip.left), right = std::min<int>(x0 + glyph.width, clip.right);
    for (int y = top; y < bottom; ++y) {
        const uint8_t *coverage = glyph.coverage.data() + static_cast<size_t>(y - y0) * glyph.width;
        uint32_t *row = surface.row(y);
        for (int x = left; x < right; ++x) {
            unsigned alpha = coverage[x - x0];
            if (alpha == 255)
                row[x] = rgb;
            else if (alpha)
                row[x] = blend(row[x], rgb, alpha);
        }
    }
}

// The background goes down first, for the whole line, since the glyphs are blended onto it. The
// pen stays in 1/64 pixel so that rounding does not add up: advances of 90 put the next glyphs at
// 1, 3 and 4, where rounding each advance would give 1, 2 and 3.
void draw_line(Surface &surface, const RECT &clip, const Layout &layout, const Line &line, int x,
               int y, uint32_t rgb, bool opaque, uint32_t bk_rgb)
{
    const FontMetrics &metrics = *layout.metrics;
    int height = metrics.ascent + metrics.descent;
    if (opaque)
        fill_surface_rect(surface, rect_intersect(RECT{x, y, x + line.width(), y + height}, clip),
                          bk_rgb);
    int baseline = y + metrics.ascent;
    int pen64 = 0;
    for (const LaidChar *c = layout.begin(line); c < layout.end(line); ++c) {
        int left = x + pixels(pen64);
        draw_glyph(surface, clip, *c->glyph, left, baseline, rgb);
        pen64 += c->glyph->advance;
        if (c->underline) {
            int uy = baseline + metrics.underline_offset;
            // Runs from this character's rounded pen position to the next one's, so neighbouring
            // underlines meet without a gap.
            fill_surface_rect(surface,
                              rect_intersect(RECT{left, uy, x + pixels(pen64), uy + 1}, clip), rgb);
        }
    }
}

// A line too wide for limit pixels as the characters that fit before "…",
// laid after the layout's characters (the storage is kept, as all of it).
bool end_in_ellipsis(Layout &layout, Line &line, int limit, TextFont font)
{
    const Glyph *dots = font_glyph(font, U'\u2026');
    if (!dots || line.width() <= limit)
        return false;
    size_t kept = 0;
    int width64 = dots->advance;
    while (kept < line.count) {
        int next64 = width64 + layout.chars[line.first + kept].glyph->advance;
        if (pixels(next64) > limit)
            break;
        width64 = next64;
        ++kept;
    }
    size_t first = layout.chars.size();
    for (size_t i = 0; i < kept; ++i)
        layout.chars.push_back(layout.chars[line.first + i]);
    layout.chars.push_back(LaidChar{dots, false});
    line = Line{first, kept + 1, width64};
    return true;
}

// DT_CENTER is tested before DT_RIGHT and wins when both are set. A width of 25 in a rectangle
// from 10 to 50 starts at 10 + 15 / 2 = 17.
int line_x(const RECT &rect, int width, UINT format)
{
    if (format & DT_CENTER)
        return rect.left + (rect.right - rect.left - width) / 2;
    if (format & DT_RIGHT)
        return rect.right - width;
    return rect.left;
}

int first_line_y(const RECT &rect, int height, UINT format)
{
    if (!(format & DT_SINGLELINE))
        return rect.top;  // vertical placement is for single lines only, as on the real system
    if (format & DT_VCENTER)
        return rect.top + (rect.bottom - rect.top - height) / 2;
    if (format & DT_BOTTOM)
        return rect.bottom - height;
    return rect.top;
}

DrawnTextObserver text_observer = nullptr;

// Lays out and draws; box gets where the lines lie (before any clipping).
int render_text(Surface &surface, const RECT &clip, RECT rect, const char16_t *text, int count,
                TextFont font, uint32_t rgb, UINT dt_format, bool opaque, uint32_t bk_rgb,
                RECT &box)
{
    Layout &layout = scratch_layout();
    if (!lay_out(text, count, font, dt_format, rect.right - rect.left, layout))
        return 0;
    int height = layout.height();
    if (dt_format & DT_CALCRECT)
        return height;
    box.left = line_x(rect, layout.width(), dt_format);
    box.top = first_line_y(rect, height, dt_format);
    box.right = box.left + layout.width();
    box.bottom = box.top + height;
    RECT area = rect_intersect(clip, RECT{0, 0, surface.width, surface.height});
    if (!(dt_format & DT_NOCLIP))
        area = rect_intersect(area, rect);
    int y = first_line_y(rect, layout.line_height(), dt_format);
    bool ellipsis = (dt_format & DT_END_ELLIPSIS) && !(dt_format & DT_RIGHT);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        Line line = layout.lines[i];
        UINT format = dt_format;
        if (ellipsis && end_in_ellipsis(layout, line, rect.right - rect.left, font))
            format &= ~DT_CENTER;  // a centred line too wide is shown from its start
        if (!rect_empty(area))
            draw_line(surface, area, layout, line, line_x(rect, line.width(), format), y, rgb,
                      opaque, bk_rgb);
        y += layout.line_height();
    }
    return height;
}

void tell_observer(const Surface &surface, const RECT &area, const char16_t *text, int count,
                   UINT format)
{
    if (text_observer)
        text_observer(DrawnText{&surface, area, text, count, format});
}

}  // namespace

void set_drawn_text_observer(DrawnTextObserver observer) { text_observer = observer; }

TextFont text_font_from_logfont(const LOGFONTW &font)
{
    TextFont out;
    // Widened before the sign is changed, because the lowest LONG has no positive counterpart.
    long long height = font.lfHeight;
    if (height < 0)
        out.pixel_height = static_cast<int>(std::min<long long>(-height, font_max_pixel_height));
    else if (height > 0)
        out.pixel_height = font_pixel_height_for_cell(
            static_cast<int>(std::min<long long>(height, font_max_pixel_height * 2)));
    else
        out.pixel_height = system_font_pixels;
    out.bold = font.lfWeight >= 600;
    return out;
}

TextFont text_font_from_handle(HFONT handle)
{
    FontObject *font = gdi_font(handle);
    // The stock font stands in for a handle that is not a font; if that is missing too, TextFont's
    // defaults apply.
    if (!font)
        font = gdi_font(GetStockObject(SYSTEM_FONT));
    return font ? text_font_from_logfont(font->log) : TextFont{};
}

int draw_text(Surface &surface, const RECT &clip, RECT rect, const char16_t *text, int count,
              int pixel_height, bool bold, uint32_t rgb, UINT dt_format, bool opaque,
              uint32_t bk_rgb)
{
    RECT box{};
    int height = render_text(surface, clip, rect, text, count, TextFont{pixel_height, bold}, rgb,
                             dt_format, opaque, bk_rgb, box);
    if (height && !(dt_format & DT_CALCRECT)) {
        if (!(dt_format & DT_NOCLIP))
            box = rect_intersect(box, rect);
        tell_observer(surface, rect_intersect(box, clip), text, count, dt_format);
    }
    return height;
}

bool measure_text(const char16_t *text, int count, TextFont font, UINT dt_format, int width_limit,
                  SIZE &size)
{
    Layout &layout = scratch_layout();
    // Set before the layout, so that failure leaves 0 x 0; text_width relies on this to return 0.
    size = SIZE{0, 0};
    if (!lay_out(text, count, font, dt_format, width_limit, layout))
        return false;
    size = SIZE{layout.width(), layout.height()};
    return true;
}

int text_width(const char16_t *text, int count, TextFont font)
{
    SIZE size;
    measure_text(text, count, font, DT_SINGLELINE | DT_NOPREFIX, 0, size);
    return size.cx;
}

int text_line_height(TextFont font)
{
    const FontMetrics *metrics = font_metrics(font);
    return metrics ? metrics->ascent + metrics->descent : 0;
}

int text_ascent(TextFont font)
{
    const FontMetrics *metrics = font_metrics(font);
    return metrics ? metrics->ascent : 0;
}

HFONT CreateFontIndirectW(const LOGFONTW *log)
{
    if (!log) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto font = std::make_unique<FontObject>();
    // The LOGFONTW is copied, and no face is looked up here; text_font_from_handle works out the
    // size and weight at each text call.
    font->log = *log;
    return gdi_register(std::move(font));
}

int DrawTextW(HDC dc, LPCWSTR text, int count, RECT *rect, UINT format)
{
    DcObject *object = dc_object(dc);
    DcTarget target;
    if (!object || !text || !rect || count < -1 || !dc_target(dc, target))
        return 0;
    TextFont font = text_font_from_handle(object->font);
    if (format & DT_CALCRECT) {
        SIZE size;
        if (!measure_text(text, count, font, format, rect->right - rect->left, size))
            return 0;
        rect->right = rect->left + size.cx;
        rect->bottom = rect->top + size.cy;
        return size.cy;
    }
    RECT area = rect_offset(*rect, target.origin.x, target.origin.y);
    RECT box{};
    int height =
        render_text(*target.surface, target.clip, area, text, count, font,
                    pixel_from_colorref(object->text_colour), format, object->bk_mode == OPAQUE,
                    pixel_from_colorref(object->bk_colour), box);
    if (height) {
        dc_drew(dc);
        // the observer hears of it as drawn on the DC's surface, cut only by the DC's clip
        tell_observer(*target.surface, rect_intersect(box, target.clip), text, count, format);
    }
    return height;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE *size)
{
    DcObject *object = dc_object(dc);
    if (!object || !size || count < 0 || (!text && count > 0))
        return FALSE;
    TextFont font = text_font_from_handle(object->font);
    // DT_NOPREFIX makes '&' count as an ordinary character, with its own width.
    if (!measure_text(text, count, font, DT_SINGLELINE | DT_NOPREFIX, 0, *size))
        return FALSE;
    size->cy = text_line_height(font);  // an empty string still has a line's height
    return TRUE;
}
