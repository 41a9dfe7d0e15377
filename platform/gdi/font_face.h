// The rasteriser's seam below the font cache (font_cache.cpp): a face per style,
// loaded on first use, its line metrics at a size and one glyph drawn at a size.
// font_freetype.cpp (FreeType, faces found through fontconfig) serves the desktop
// and headless hosts; stb/font_stb.cpp (stb_truetype, the bundled faces) the web
// build. The cache keeps what these return, so each is asked once per size.
#pragma once

#include "platform/gdi/font.h"

// Pixel heights arrive within font_min_pixel_height ... font_max_pixel_height.
// False when the style has no face.
bool face_metrics(bool bold, int pixel_height, FontMetrics *metrics);
// False when the style has no face; a character that cannot be drawn gives an
// empty glyph (no ink, no advance) rather than failing the line.
bool face_glyph(bool bold, int pixel_height, char32_t code, Glyph *glyph);
// The regular face's em and line height (ascender - descender), in font units;
// false when there is no regular face.
bool face_design_units(long *units_per_em, long *line_units);
// Drops the faces and loads these files next (both null: the usual faces).
void face_use_files(const char *regular_path, const char *bold_path);
