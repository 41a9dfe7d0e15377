// Text onto a Surface in the layer's faces, for the layer's own drawing (the
// shell's title and soft-key strips, popups, controls, DrawTextW) and for the
// hosts' (the desktop frame's keys, status line and tooltips); and the faces'
// warm-up at a desktop start. Implemented in gdi/text.cpp and the font cache.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/text.h"
#include "platform/surface.h"
#include "platform/types.h"

// A font as the text code sees it: the character (em) height in pixels, as a
// negative lfHeight gives it, and the bold face or the regular one.
struct TextFont {
    int pixel_height = 12;
    bool bold = false;
};

// Draws text into rect (surface coordinates), clipped to clip and, unless
// DT_NOCLIP, to rect. count -1: null-terminated. rgb and bk_rgb are pixels
// (0x00RRGGBB). dt_format takes DT_LEFT/DT_CENTER/DT_RIGHT, DT_TOP/DT_VCENTER/
// DT_BOTTOM (vertical placement of a DT_SINGLELINE line), DT_SINGLELINE
// (otherwise '\n' breaks lines), DT_WORDBREAK (wraps at spaces to rect's width),
// DT_NOPREFIX (otherwise "&&" draws '&' and "&x" draws x underlined), DT_NOCLIP.
// DT_CALCRECT draws nothing. opaque fills each line's cell (text width x line
// height) with bk_rgb first; glyphs are anti-aliased onto what is below them.
// Returns the height of the text drawn, 0 when no face can be loaded.
int draw_text(Surface &surface, const RECT &clip, RECT rect, const char16_t *text, int count,
              int pixel_height, bool bold, uint32_t rgb, UINT dt_format, bool opaque,
              uint32_t bk_rgb);
inline int draw_text(Surface &surface, const RECT &clip, RECT rect, const char16_t *text, int count,
                     TextFont font, uint32_t rgb, UINT dt_format, bool opaque, uint32_t bk_rgb)
{
    return draw_text(surface, clip, rect, text, count, font.pixel_height, font.bold, rgb, dt_format,
                     opaque, bk_rgb);
}

// The size draw_text's text takes: width of the widest line, height of all
// lines. width_limit is the wrapping width for DT_WORDBREAK (ignored otherwise).
// False (size 0 x 0) when no face can be loaded.
bool measure_text(const char16_t *text, int count, TextFont font, UINT dt_format, int width_limit,
                  SIZE &size);
// Width of a single line without prefix processing (the edit control's caret
// and scrolling): the sum of the characters' advances.
int text_width(const char16_t *text, int count, TextFont font);
// Height of one line (ascent + descent) and the ascent, in pixels; 0 when no face.
int text_line_height(TextFont font);
int text_ascent(TextFont font);

// Tests: use these font files in place of fontconfig's choice (null: back to
// fontconfig). A file that cannot be loaded leaves no face, so text fails.
void text_use_font_files(const char *regular_path, const char *bold_path);
// Counts the changes of faces above: a picture kept from text drawn with a
// different count is stale.
unsigned text_faces_changes();

// The rasteriser's: a helper process (a copy of this one, which stays
// single-threaded) starts fontconfig, finds both faces and renders the glyphs
// the last start drew before its first frame (listed in first_glyphs_path,
// which may be null) while the display opens; the first text call waits
// for its answer and loads them. Call it while the process has one thread.
void font_prepare_in_background(const char *first_glyphs_path);
// The first frame is on screen: the glyphs drawn until now are listed in the
// file for the next start (rewritten only when the list changed), and those
// the helper rendered for nothing are dropped.
void font_first_frame_shown();
