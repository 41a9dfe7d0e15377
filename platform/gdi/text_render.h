// Text onto a Surface, for the layer's own drawing (the shell's title and
// soft-key strips, popups, controls, the host's drawn keypad) and for DrawTextW.
// Implemented in text.cpp over the faces and glyph cache behind font.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/surface.h"
#include "platform/gdi/text.h"
#include "platform/types.h"

// A font as the text code sees it: the character (em) height in pixels, as a
// negative lfHeight gives it, and the bold face or the regular one.
struct TextFont {
    int pixel_height = 12;
    bool bold = false;
};

// The TextFont of a LOGFONTW: lfHeight < 0 is the character height, > 0 the
// cell height (ascent + descent), 0 the system font's; lfWeight >= 600 is bold.
TextFont text_font_from_logfont(const LOGFONTW &font);
// The TextFont of an HFONT (null or unknown: the system font).
TextFont text_font_from_handle(HFONT font);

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
