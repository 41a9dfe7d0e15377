// Text as the GDI family sees it besides text_drawing.h: the TextFont of a
// LOGFONTW or of an HFONT. Implemented in text.cpp.
#pragma once

#include "platform/gdi/text.h"
#include "platform/text_drawing.h"
#include "platform/types.h"

// The TextFont of a LOGFONTW: lfHeight < 0 is the character height, > 0 the
// cell height (ascent + descent), 0 the system font's; lfWeight >= 600 is bold.
TextFont text_font_from_logfont(const LOGFONTW &font);
// The TextFont of an HFONT (null or unknown: the system font).
TextFont text_font_from_handle(HFONT font);
