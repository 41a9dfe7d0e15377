// The static label: its text drawn left-aligned, centred or right-aligned,
// with prefix processing ("&&" shows "&") unless SS_NOPREFIX.
// Not imitated: icons, bitmaps, frames and the other static kinds.

#include "platform/controls/control_paint.h"
#include "platform/controls/controls.h"
#include "platform/controls/controls_internal.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_object.h"

namespace {

// Draws the label afresh from the window's current style, text and enabled state, keeping no state
// of its own between paints. The window procedure below calls it for WM_PAINT.
void paint(HWND window)
{
    ControlCanvas canvas;
    if (begin_control_paint(window, canvas)) {
        RECT client{};
        GetClientRect(window, &client);
        canvas_fill(canvas, client, control_background);
        DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
        UINT format = DT_SINGLELINE | DT_TOP | DT_END_ELLIPSIS;
        // The low five bits hold one kind number, not separate flags, so they are masked and
        // compared whole: SS_CENTER | SS_NOPREFIX is 0x81, which gives kind 1. Kinds other than
        // centre and right draw left-aligned.
        DWORD kind = style & 0x1F;
        format |= kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
        if (style & SS_NOPREFIX)
            format |= DT_NOPREFIX;
        if (WindowObject *object = window_object(window))
            canvas_text(canvas, client, object->text.data(), static_cast<int>(object->text.size()),
                        canvas.enabled ? control_text : control_disabled_text, format);
    }
    // Runs even when begin_control_paint returned false, so it stays outside the if.
    end_control_paint(canvas);
}

}  // namespace

LRESULT static_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT: paint(window); return 0;
    default: return control_default_proc(window, message, wparam, lparam);
    }
}
