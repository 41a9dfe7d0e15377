// Drawing of the built-in controls: one look for edits, lists, spinners,
// check boxes and labels, drawn straight into the root window's surface.
#pragma once

#include <cstdint>

#include "platform/gdi/text_render.h"
#include "platform/surface.h"
#include "platform/types.h"
#include "platform/user/message.h"

// Pixels (0x00RRGGBB) of the controls' look, in one place.
const uint32_t control_background = 0x00FFFFFF;
const uint32_t control_text = 0x00000000;
const uint32_t control_disabled_text = 0x00808080;
const uint32_t control_frame = 0x00808080;
const uint32_t control_focus_frame = 0x000A246A;
const uint32_t control_highlight = 0x000A246A;  // a selection, the focused item
const uint32_t control_highlight_text = 0x00FFFFFF;
const uint32_t control_inactive_highlight = 0x00C0C0C0;  // a list's selection without focus

// Where a control paints: its client area inside its root's surface.
struct ControlCanvas {
    HWND window = nullptr;
    Surface *surface = nullptr;
    POINT origin{};  // the control's client (0,0) in surface coordinates
    RECT clip{};     // surface coordinates: the control and the invalid part of it
    TextFont font;
    bool enabled = true;
    bool focused = false;
    PAINTSTRUCT paint{};
};

// Between BeginPaint and EndPaint of a WM_PAINT. False when there is nothing to
// paint into (no surface); end_control_paint must be called in both cases.
bool begin_control_paint(HWND window, ControlCanvas &canvas);
void end_control_paint(ControlCanvas &canvas);

// Drawing in the control's client coordinates, clipped to the canvas.
void canvas_fill(ControlCanvas &canvas, const RECT &rect, uint32_t pixel);
void canvas_frame(ControlCanvas &canvas, const RECT &rect, uint32_t pixel);
void canvas_text(ControlCanvas &canvas, const RECT &rect, const char16_t *text, int count,
                 uint32_t pixel, UINT dt_format);
// A solid triangle pointing left (-1), right (1), up (-2) or down (2), centred in rect.
void canvas_arrow(ControlCanvas &canvas, const RECT &rect, int direction, uint32_t pixel);

// The font a control draws with (WM_SETFONT's, else the system font).
TextFont control_font(HWND window);
// Height of one line of the control's font; never 0, so layouts stay sane without fonts.
int control_line_height(HWND window);
// Width of a run of text in the control's font.
int control_text_width(HWND window, const char16_t *text, int count);
