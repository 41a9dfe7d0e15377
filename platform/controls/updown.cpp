// The up-down control (msctls_updown32): a buddy found automatically, its
// placement beside the buddy, arrow keys, wrapping or stopping at the ends,
// the range and position. With a list box as its buddy it is the smartphone's
// spinner: the position is the list's selection and a step is the user's
// change of it (LBN_SELCHANGE).
// Not imitated: mouse and pen input, acceleration, hexadecimal bases,
// UDN_DELTAPOS, and arrow keys on a buddy that is not a list box.

#include <algorithm>

#include "platform/controls/control_paint.h"
#include "platform/controls/controls.h"
#include "platform/controls/controls_internal.h"
#include "platform/kernel/wide_string.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_object.h"

namespace {

const int SB_THUMBPOSITION = 4;  // scroll code of a position the up-down reached

struct UpDownState {
    HWND buddy = nullptr;
    int lower = 0;
    int upper = 100;
    int pos = 0;
};

UpDownState *updown_state(HWND window) { return family_state_of<UpDownState>(window); }

DWORD style_of(HWND window) { return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)); }

// The sibling made just before this control (it may not be among its
// parent's children yet while it is being created).
HWND previous_sibling(HWND window)
{
    WindowObject *object = window_object(window);
    WindowObject *parent = object ? window_object(object->parent) : nullptr;
    if (!parent)
        return nullptr;
    const std::vector<HWND> &children = parent->children;
    auto at = std::find(children.begin(), children.end(), window);
    if (at == children.end())
        return children.empty() ? nullptr : children.back();
    return at == children.begin() ? nullptr : *(at - 1);
}

// UDS_ALIGNRIGHT / UDS_ALIGNLEFT: the up-down takes the buddy's height and
// the end of its width, and the buddy gives up that width.
void align_with_buddy(HWND window, HWND buddy)
{
    DWORD style = style_of(window);
    if (!(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return;
    WindowObject *me = window_object(window);
    WindowObject *b = window_object(buddy);
    if (!me || !b)
        return;
    RECT r = b->rect;
    int width = std::min<int>(me->rect.right - me->rect.left, (r.right - r.left) / 2);
    if (style & UDS_ALIGNRIGHT) {
        MoveWindow(window, r.right - width, r.top, width, r.bottom - r.top, TRUE);
        MoveWindow(buddy, r.left, r.top, r.right - r.left - width, r.bottom - r.top, TRUE);
    } else {
        MoveWindow(window, r.left, r.top, width, r.bottom - r.top, TRUE);
        MoveWindow(buddy, r.left + width, r.top, r.right - r.left - width, r.bottom - r.top, TRUE);
    }
}

void write_buddy_number(HWND window, const UpDownState &s)
{
    if (!s.buddy || is_listbox(s.buddy) || !(style_of(window) & UDS_SETBUDDYINT))
        return;
    WCHAR text[16];
    wide_format(text, 16, u"%d", s.pos);
    SetWindowTextW(s.buddy, text);
}

HWND set_buddy(HWND window, UpDownState &s, HWND buddy)
{
    HWND previous = s.buddy;
    if (previous && listbox_updown(previous) == window)
        listbox_set_updown(previous, nullptr);
    s.buddy = IsWindow(buddy) ? buddy : nullptr;
    if (s.buddy) {
        if (is_listbox(s.buddy))
            listbox_set_updown(s.buddy, window);
        align_with_buddy(window, s.buddy);
        write_buddy_number(window, s);
    }
    InvalidateRect(window, nullptr, TRUE);
    return previous;
}

int clamp_pos(const UpDownState &s, int pos)
{
    return std::max(std::min(s.lower, s.upper), std::min(std::max(s.lower, s.upper), pos));
}

// A step of the plain position (the buddy is no list box), towards upper when
// step is positive.
void step_position(HWND window, UpDownState &s, int step, bool wrap)
{
    int low = std::min(s.lower, s.upper);
    int high = std::max(s.lower, s.upper);
    int next = s.pos + (s.upper >= s.lower ? step : -step);
    if (next > high)
        next = wrap ? low : high;
    else if (next < low)
        next = wrap ? high : low;
    if (next == s.pos)
        return;
    s.pos = next;
    write_buddy_number(window, s);
    InvalidateRect(window, nullptr, TRUE);
    WindowObject *object = window_object(window);
    if (object && object->parent)
        SendMessageW(object->parent, (style_of(window) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                     MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(s.pos)),
                     reinterpret_cast<LPARAM>(window));
}

// Whether a step towards the start (-1) or the end (1) can move anything.
bool can_step(HWND window, const UpDownState &s, int direction)
{
    if (!IsWindowEnabled(window))
        return false;
    if (style_of(window) & UDS_WRAP)
        return true;
    if (s.buddy && is_listbox(s.buddy)) {
        int count = static_cast<int>(SendMessageW(s.buddy, LB_GETCOUNT, 0, 0));
        int sel = static_cast<int>(SendMessageW(s.buddy, LB_GETCURSEL, 0, 0));
        if (count <= 0)
            return false;
        if (sel < 0)
            return true;
        return direction < 0 ? sel > 0 : sel < count - 1;
    }
    int towards = s.upper >= s.lower ? direction : -direction;
    return towards < 0 ? s.pos > std::min(s.lower, s.upper) : s.pos < std::max(s.lower, s.upper);
}

void paint(HWND window, const UpDownState &s)
{
    ControlCanvas canvas;
    if (begin_control_paint(window, canvas)) {
        RECT client{};
        GetClientRect(window, &client);
        bool buddy_focused = s.buddy && GetFocus() == s.buddy;
        bool horizontal = style_of(window) & UDS_HORZ;
        uint32_t back = buddy_focused && canvas.enabled ? control_highlight : control_background;
        uint32_t ink = buddy_focused ? control_highlight_text : control_text;
        canvas_fill(canvas, client, back);
        canvas_frame(canvas, client, buddy_focused ? control_focus_frame : control_frame);
        RECT first = client;
        RECT second = client;
        if (horizontal)
            first.right = second.left = (client.left + client.right) / 2;
        else
            first.bottom = second.top = (client.top + client.bottom) / 2;
        // Left/up is the step towards the start of a list; right/down towards its end.
        int towards_start = horizontal ? -1 : -2;
        canvas_arrow(canvas, first, towards_start,
                     can_step(window, s, -1) ? ink : control_disabled_text);
        canvas_arrow(canvas, second, -towards_start,
                     can_step(window, s, 1) ? ink : control_disabled_text);
    }
    end_control_paint(canvas);
}

// A click on an arrow steps as its key does, and gives the buddy the focus,
// so that the dialog shows which spinner turned.
void on_button_down(HWND window, const UpDownState &s, LPARAM lparam)
{
    if (!IsWindowEnabled(window))
        return;
    RECT client{};
    GetClientRect(window, &client);
    bool horizontal = style_of(window) & UDS_HORZ;
    int at = horizontal ? static_cast<short>(LOWORD(lparam)) : static_cast<short>(HIWORD(lparam));
    int middle = horizontal ? (client.left + client.right) / 2 : (client.top + client.bottom) / 2;
    if (s.buddy && IsWindowEnabled(s.buddy))
        SetFocus(s.buddy);
    updown_step(window, at < middle ? -1 : 1);  // left or up: towards the start
}

}  // namespace

bool updown_arrow_key(HWND updown, UINT vk)
{
    DWORD style = style_of(updown);
    if (!(style & UDS_ARROWKEYS))
        return false;
    bool horizontal = style & UDS_HORZ;
    int step = 0;
    if (horizontal && (vk == VK_LEFT || vk == VK_RIGHT))
        step = vk == VK_RIGHT ? 1 : -1;
    else if (!horizontal && (vk == VK_UP || vk == VK_DOWN))
        step = vk == VK_DOWN ? 1 : -1;
    return step != 0 && updown_step(updown, step);
}

bool updown_step(HWND updown, int step)
{
    UpDownState *s = updown_state(updown);
    DWORD style = style_of(updown);
    if (!s || !IsWindowEnabled(updown) || step == 0)
        return false;
    bool wrap = style & UDS_WRAP;
    if (s->buddy && is_listbox(s->buddy))
        listbox_step(s->buddy, step, wrap);
    else
        step_position(updown, *s, style & UDS_HORZ ? step : -step, wrap);  // up increments
    return true;
}

void updown_buddy_changed(HWND updown) { InvalidateRect(updown, nullptr, TRUE); }

LRESULT updown_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    UpDownState *s = updown_state(window);
    if (!s)
        return 0;
    bool list_buddy = s->buddy && is_listbox(s->buddy);
    switch (message) {
    case WM_CREATE:
        if (style_of(window) & UDS_AUTOBUDDY)
            set_buddy(window, *s, previous_sibling(window));
        return 0;
    case WM_DESTROY: set_buddy(window, *s, nullptr); return 0;
    case UDM_SETRANGE:
        s->upper = static_cast<short>(LOWORD(lparam));
        s->lower = static_cast<short>(HIWORD(lparam));
        s->pos = clamp_pos(*s, s->pos);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case UDM_GETRANGE: return MAKELONG(s->upper, s->lower);
    case UDM_SETPOS: {
        int previous =
            list_buddy ? static_cast<int>(SendMessageW(s->buddy, LB_GETCURSEL, 0, 0)) : s->pos;
        int pos = static_cast<short>(LOWORD(lparam));
        if (list_buddy) {
            SendMessageW(s->buddy, LB_SETCURSEL, static_cast<WPARAM>(pos), 0);
        } else {
            s->pos = clamp_pos(*s, pos);
            write_buddy_number(window, *s);
            InvalidateRect(window, nullptr, TRUE);
        }
        return static_cast<WORD>(previous);
    }
    case UDM_GETPOS: {
        if (!list_buddy)
            return static_cast<WORD>(s->pos);
        LRESULT sel = SendMessageW(s->buddy, LB_GETCURSEL, 0, 0);
        return sel < 0 ? MAKELONG(0, 1) : static_cast<WORD>(sel);  // high word: no position
    }
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(set_buddy(window, *s, reinterpret_cast<HWND>(wparam)));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(s->buddy);
    case WM_KEYDOWN: updown_arrow_key(window, static_cast<UINT>(wparam)); return 0;
    case WM_LBUTTONDOWN: on_button_down(window, *s, lparam); return 0;
    case WM_MOUSEWHEEL:
        updown_step(window, -static_cast<short>(HIWORD(wparam)) / WHEEL_DELTA);
        return 0;
    case WM_ENABLE:
    case WM_ERASEBKGND: return control_default_proc(window, message, wparam, lparam);
    case WM_PAINT: paint(window, *s); return 0;
    default: return DefWindowProcW(window, message, wparam, lparam);
    }
}
