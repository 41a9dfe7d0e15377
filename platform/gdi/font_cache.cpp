// The font cache of every build, behind font.h: line metrics and glyphs are
// kept per style and size, so each comes from the rasteriser (font_face.h)
// once and drawing a line of digits asks it nothing. The search for the size
// that fills a cell is here too, over the metrics the cache keeps.
#include <algorithm>
#include <unordered_map>

#include "platform/gdi/font_face.h"

namespace {

// The glyphs of the first codes of the last few styles, in front of the map:
// a line is laid out a character at a time, and the display lays its number
// out at every size it tries. The map's values never move, so the pointers
// hold until the map is cleared.
const char32_t front_codes = font_first_codes;
const size_t front_styles = 8;
struct FrontStyle {
    uint64_t style = UINT64_MAX;
    const Glyph *glyphs[front_codes] = {};
};

struct FontCache {
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::unordered_map<uint64_t, FontMetrics> metrics;
    FrontStyle front[front_styles];
    size_t next_front = 0;  // the one a new style takes
};

FontCache &cache()
{
    static FontCache c;
    return c;
}

int clamp_height(int pixel_height)
{
    return std::clamp(pixel_height, font_min_pixel_height, font_max_pixel_height);
}

uint64_t style_key(TextFont font)
{
    return (static_cast<uint64_t>(clamp_height(font.pixel_height)) << 1) | (font.bold ? 1 : 0);
}

// The front entry of a style, taken from the oldest when it has none.
FrontStyle &front_style(FontCache &c, uint64_t style)
{
    for (FrontStyle &f : c.front)
        if (f.style == style)
            return f;
    FrontStyle &f = c.front[c.next_front];
    c.next_front = (c.next_front + 1) % front_styles;
    f = FrontStyle{};
    f.style = style;
    return f;
}

int line_height_at(int pixel_height)
{
    const FontMetrics *m = font_metrics(TextFont{pixel_height, false});
    return m ? m->ascent + m->descent : 0;
}

}  // namespace

const FontMetrics *font_metrics(TextFont font)
{
    FontCache &c = cache();
    uint64_t key = style_key(font);
    auto known = c.metrics.find(key);
    if (known != c.metrics.end())
        return &known->second;
    FontMetrics metrics;
    if (!face_metrics(font.bold, clamp_height(font.pixel_height), &metrics))
        return nullptr;  // not kept: a face may come with text_use_font_files
    return &c.metrics.emplace(key, metrics).first->second;
}

const Glyph *const *font_first_glyphs(TextFont font)
{
    return front_style(cache(), style_key(font)).glyphs;
}

const Glyph *font_glyph(TextFont font, char32_t code)
{
    FontCache &c = cache();
    FrontStyle *front = code < front_codes ? &front_style(c, style_key(font)) : nullptr;
    if (front && front->glyphs[code])
        return front->glyphs[code];
    uint64_t key = (style_key(font) << 21) | (code & 0x1FFFFF);
    auto known = c.glyphs.find(key);
    const Glyph *found = known != c.glyphs.end() ? &known->second : nullptr;
    if (!found) {
        Glyph glyph;
        if (!face_glyph(font.bold, clamp_height(font.pixel_height), code, &glyph))
            return nullptr;  // not kept: a face may come later
        found = &c.glyphs.emplace(key, std::move(glyph)).first->second;
    }
    if (front)
        front->glyphs[code] = found;
    return found;
}

int font_pixel_height_for_cell(int cell_height)
{
    long em = 0, line_units = 0;
    if (!face_design_units(&em, &line_units) || line_units <= 0)
        return clamp_height(cell_height);
    int height = clamp_height(static_cast<int>((cell_height * em + line_units / 2) / line_units));
    // Ascent and descent are each rounded up, so settle on the largest size whose line fits.
    while (height > font_min_pixel_height && line_height_at(height) > cell_height)
        --height;
    while (height < font_max_pixel_height && line_height_at(height + 1) <= cell_height)
        ++height;
    return height;
}

static unsigned faces_changes = 0;

unsigned text_faces_changes() { return faces_changes; }

void text_use_font_files(const char *regular_path, const char *bold_path)
{
    FontCache &c = cache();
    ++faces_changes;
    face_use_files(regular_path, bold_path);
    c.glyphs.clear();
    c.metrics.clear();
    for (FrontStyle &f : c.front)
        f = FrontStyle{};
}
