// Buttons: check boxes (BS_CHECKBOX, BS_AUTOCHECKBOX) and plain push buttons.
// A click (the mouse, BM_CLICK, the space bar, or the dialog's action key) toggles an
// automatic check box and sends BN_CLICKED to the parent.
// Not imitated: radio buttons, three-state boxes, group boxes, owner drawing.

#include <algorithm>

#include "platform/controls/control_paint.h"
#include "platform/controls/controls.h"
#include "platform/controls/controls_internal.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_object.h"

namespace {

// Messages enter through button_window_proc, which finds the window's ButtonState and then
// answers, changes the check value, or hands over to click or paint. Mouse, BM_CLICK and space bar
// all end in click, the one place that tests for a disabled button before anything toggles or the
// parent hears of it. The button's kind is read from the window style each time instead of being
// stored. Changes only invalidate the window; the drawing itself waits for WM_PAINT.
const int check_box_size = 11;  // pixels of the drawn box
const int check_text_gap = 4;   // pixels between the box and the text

struct ButtonState {
    // Holds only BST_CHECKED or BST_UNCHECKED: both writers, click and BM_SETCHECK, reduce to
    // these two.
    WPARAM check = BST_UNCHECKED;
};

ButtonState *button_state(HWND window) { return family_state_of<ButtonState>(window); }

DWORD button_kind(HWND window)
{
    // The low four bits hold one kind number, not separate flags, so they are compared whole:
    // style 0x50000003 gives 3, BS_AUTOCHECKBOX.
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & 0x0F;
}

bool is_check_box(HWND window)
{
    DWORD kind = button_kind(window);
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX;
}

void click(HWND window, ButtonState &s)
{
    if (!IsWindowEnabled(window))
        return;
    if (button_kind(window) == BS_AUTOCHECKBOX) {
        s.check = s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        InvalidateRect(window, nullptr, TRUE);
    }
    // Sent after the toggle, so a parent asking BM_GETCHECK in its handler gets the new value. A
    // BS_CHECKBOX arrives here unchanged, and its parent must set the mark itself.
    notify_parent(window, BN_CLICKED);
}

void draw_check_mark(ControlCanvas &canvas, const RECT &box, uint32_t ink)
{
    // A tick: a short stroke down to the right, then a long one up to the right.
    int x = box.left + 2;
    int y = box.top + (box.bottom - box.top) / 2 - 1;
    for (int i = 0; i < 3; ++i, ++x, ++y)
        canvas_fill(canvas, RECT{x, y, x + 1, y + 3}, ink);
    // The first loop leaves y one step too low, so --y starts the long stroke level with the end
    // of the short one. In an 11-pixel box the short stroke takes columns 2 to 4 with tops at rows
    // 4, 5, 6, and the long one columns 5 to 8 with tops at 6, 5, 4, 3.
    for (--y; x < box.right - 2; ++x, --y)
        canvas_fill(canvas, RECT{x, y, x + 1, y + 3}, ink);
}

void paint_check_box(HWND window, ControlCanvas &canvas, const ButtonState &s, const RECT &client)
{
    uint32_t ink = canvas.enabled ? control_text : control_disabled_text;
    // A control lower than 11 pixels gets a smaller box. With a height of 20 the box keeps 11 and
    // starts at (20 - 11) / 2 = 4.
    int size = std::min<int>(check_box_size, client.bottom - client.top);
    int top = client.top + (client.bottom - client.top - size) / 2;
    RECT box{client.left + 1, top, client.left + 1 + size, top + size};
    canvas_frame(canvas, box, ink);
    if (s.check == BST_CHECKED)
        draw_check_mark(canvas, box, ink);
    WindowObject *object = window_object(window);
    if (!object)
        return;
    RECT label{box.right + check_text_gap, client.top, client.right, client.bottom};
    if (canvas.focused && canvas.enabled) {
        int w =
            control_text_width(window, object->text.data(), static_cast<int>(object->text.size()));
        RECT mark{label.left - 2, client.top, std::min<LONG>(client.right, label.left + w + 2),
                  client.bottom};
        canvas_fill(canvas, mark, control_highlight);
        // Changed only after the box and tick are drawn, so the highlight colour reaches the label
        // alone.
        ink = control_highlight_text;
    }
    canvas_text(canvas, label, object->text.data(), static_cast<int>(object->text.size()), ink,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
}

void paint_push_button(HWND window, ControlCanvas &canvas, const RECT &client)
{
    WindowObject *object = window_object(window);
    bool lit = canvas.focused && canvas.enabled;
    canvas_fill(canvas, client, lit ? control_highlight : control_inactive_highlight);
    canvas_frame(canvas, client, lit ? control_focus_frame : control_frame);
    if (object)
        canvas_text(canvas, client, object->text.data(), static_cast<int>(object->text.size()),
                    !canvas.enabled ? control_disabled_text
                    : lit           ? control_highlight_text
                                    : control_text,
                    DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS);
}

void paint(HWND window, const ButtonState &s)
{
    ControlCanvas canvas;
    if (begin_control_paint(window, canvas)) {
        RECT client{};
        GetClientRect(window, &client);
        canvas_fill(canvas, client, control_background);
        if (is_check_box(window))
            paint_check_box(window, canvas, s, client);
        else
            paint_push_button(window, canvas, client);
    }
    // Stands outside the if because a begin that returned false must be closed too.
    end_control_paint(canvas);
}

}  // namespace

LRESULT button_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    ButtonState *s = button_state(window);
    if (!s)
        return 0;
    switch (message) {
    case BM_GETCHECK: return is_check_box(window) ? static_cast<LRESULT>(s->check) : 0;
    case BM_SETCHECK:
        if (is_check_box(window)) {
            // Any other value, BST_INDETERMINATE included, clears the box. No BN_CLICKED goes out,
            // so a parent can set the check from its click handler without looping.
            s->check = wparam == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    case BM_CLICK: click(window, *s); return 0;
    case WM_LBUTTONDOWN:
        if (IsWindowEnabled(window))
            SetFocus(window);
        return 0;
    case WM_LBUTTONUP: {  // a click is a release over the button it went down on
        RECT client{};
        GetClientRect(window, &client);
        // Client coordinates are signed 16-bit halves: a release left of the button may carry
        // 0xFFFB, which must read as -5.
        POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
        if (at.x >= client.left && at.x < client.right && at.y >= client.top &&
            at.y < client.bottom)
            click(window, *s);
        return 0;
    }
    case WM_CHAR:
        if (wparam == u' ')
            click(window, *s);
        return 0;
    case WM_GETDLGCODE:
        // A dialog uses these codes to move the default button's role between push buttons; a
        // check box reports neither, so it takes no part.
        return DLGC_BUTTON | (button_kind(window) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON
                              : is_check_box(window)                  ? 0
                                                                      : DLGC_UNDEFPUSHBUTTON);
    case WM_SETFOCUS:
    // The highlight and frame depend on the focus, so gaining or losing it needs a redraw.
    case WM_KILLFOCUS: InvalidateRect(window, nullptr, TRUE); return 0;
    case WM_PAINT: paint(window, *s); return 0;
    default: return control_default_proc(window, message, wparam, lparam);
    }
}
