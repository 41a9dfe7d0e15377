// The font cache of every build, behind font.h: line metrics and glyphs are
// kept per style and size, so each comes from the rasteriser (font_face.h)
// once and drawing a line of digits asks it nothing. The search for the size
// that fills a cell is here too, over the metrics the cache keeps.
#include <algorithm>
#include <unordered_map>

#include "platform/gdi/font_face.h"

namespace {

struct FontCache {
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::unordered_map<uint64_t, FontMetrics> metrics;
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

const Glyph *font_glyph(TextFont font, char32_t code)
{
    FontCache &c = cache();
    uint64_t key = (style_key(font) << 21) | (code & 0x1FFFFF);
    auto known = c.glyphs.find(key);
    if (known != c.glyphs.end())
        return &known->second;
    Glyph glyph;
    if (!face_glyph(font.bold, clamp_height(font.pixel_height), code, &glyph))
        return nullptr;
    return &c.glyphs.emplace(key, std::move(glyph)).first->second;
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
}
