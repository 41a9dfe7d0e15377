// Fonts and text drawing.
#pragma once

#include "platform/types.h"

#define LF_FACESIZE 32
#define FW_NORMAL 400
#define FW_BOLD 700

// text_font_from_logfont reads only lfHeight and lfWeight; the other fields are just stored with
// the font.
struct LOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};

// Zero, so no test with & can find it: top is what remains without another vertical bit.
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
// Ignored without DT_SINGLELINE; wins over DT_BOTTOM.
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_NOCLIP 0x0100
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_END_ELLIPSIS 0x8000

struct TEXTMETRICW;

HFONT CreateFontIndirectW(const LOGFONTW *font);
// count -1: the text is null-terminated. Returns the text height, 0 on failure.
int DrawTextW(HDC dc, LPCWSTR text, int count, RECT *rect, UINT format);
// A negative count fails here, even -1; null text is accepted when count is 0.
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE *size);
