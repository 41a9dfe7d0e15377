// The text code's seam to its fonts: line metrics and glyphs from the one font
// cache (font_cache.cpp), each rendered once per size by the build's rasteriser
// (font_face.h): FreeType on the desktop and headless hosts, stb_truetype on the
// web, with the same advances and line heights.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/text_render.h"

// One rendered glyph: an 8-bit coverage map placed relative to the pen on the baseline.
struct Glyph {
    int left = 0;  // from the pen to the map's first column
    int top = 0;   // from the baseline up to the map's first row
    int width = 0;
    int rows = 0;
    int advance = 0;  // to the next pen position, in 1/64 pixel (pens are rounded when drawing)
    std::vector<uint8_t> coverage;  // width * rows, rows top-down
};

struct FontMetrics {
    int ascent = 0;            // pixels above the baseline
    int descent = 0;           // pixels below it
    int underline_offset = 1;  // rows below the baseline of the underline
};

// Null when no face can be loaded. The pointers stay valid until text_use_font_files.
const FontMetrics *font_metrics(TextFont font);
const Glyph *font_glyph(TextFont font, char32_t code);
// The glyphs of codes 0 ... font_first_codes - 1 in font that font_glyph has
// given so far (null for the others), for laying out a line without a call per
// character; valid until font_glyph is asked for another style.
const char32_t font_first_codes = 128;
const Glyph *const *font_first_glyphs(TextFont font);
// The character height that gives a line (ascent + descent) of cell_height pixels.
int font_pixel_height_for_cell(int cell_height);
// Character heights are kept within this range (pixels), so no request makes huge glyphs.
const int font_min_pixel_height = 1;
const int font_max_pixel_height = 160;
