// Keyboard input: the input queue (host events and keybd_event), key messages
// for the focus window, and the key state as of the message being handled.
// Mouse input: the left button, moves and the wheel, for the window under the
// point (the control under it, in a dialog).
// Not imitated: other buttons, capture calls, async key state, keyboard layouts (the host sends
// the characters a layout types as HostChar, or with the key that typed them).
#include <cstring>
#include <deque>

#include "platform/host.h"
#include "platform/reset_hook.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/queue.h"
#include "platform/user/shell_hooks.h"
#include "platform/user/window.h"
#include "platform/user/window_object.h"

namespace {

struct QueuedInput {
    HostInput input;
    bool filtered;  // the shell has seen it already (a peek put it back)
};

std::deque<QueuedInput> pending;
bool ending = false;  // HostEnd came: modal loops wait for nobody any more
bool key_down[256];
bool key_toggled[256];
char16_t layout_char[256];  // what the host's layout typed with a key's last press, 0: its own

// Moves what the host has now into our queue, so that what comes after it
// (keybd_event) stays behind it.
void drain_host()
{
    HostInput in;
    while (host().wait_input(&in, host().now_ms()))
        pending.push_back({in, false});
}

HWND key_target()
{
    if (HWND focus = GetFocus())
        return focus;
    if (HWND active = GetActiveWindow())
        return active;
    return topmost_window();
}

LPARAM key_lparam(unsigned vk, unsigned scan, bool up)
{
    LPARAM l = 1 | (LPARAM)(scan & 0xFF) << 16;  // repeat count, scan code
    if (key_down[vk])
        l |= LPARAM(1) << 30;  // the key was down before
    if (up)
        l |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    return static_cast<LPARAM>(static_cast<DWORD>(l));
}

HWND pointer_window = nullptr;  // got the last button press, so it gets the release

bool contains(const RECT &r, int x, int y)
{
    return x >= r.left && y >= r.top && x < r.right && y < r.bottom;
}

// Where a window's client area starts on the screen: a top-level window's
// rectangle is its client area on the screen, a child's lies in its parent's.
POINT client_origin(HWND window)
{
    POINT at{0, 0};
    for (WindowObject *w = window_object(window); w; w = window_object(w->parent)) {
        at.x += w->rect.left;
        at.y += w->rect.top;
        if (!(w->style & WS_CHILD))
            break;
    }
    return at;
}

// The deepest visible, enabled child under a point of window's client area,
// as mouse messages reach the control clicked; the last made lies on top.
HWND window_under(HWND window, int x, int y)
{
    for (;;) {
        WindowObject *w = window_object(window);
        HWND found = nullptr;
        for (auto it = w->children.rbegin(); it != w->children.rend() && !found; ++it) {
            WindowObject *c = window_object(*it);
            if (c && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) &&
                contains(c->rect, x, y)) {
                found = *it;
                x -= c->rect.left;
                y -= c->rect.top;
            }
        }
        if (!found)
            return window;
        window = found;
    }
}

UINT pointer_message_of(HostInputKind kind)
{
    switch (kind) {
    case HostPointerMove: return WM_MOUSEMOVE;
    case HostPointerDown: return WM_LBUTTONDOWN;
    case HostPointerUp: return WM_LBUTTONUP;
    default: return WM_MOUSEWHEEL;
    }
}

// A mouse message for the window under the point on the topmost window, in
// its client coordinates; while the button is down, moves and the release go
// where the press went. The wheel's turn is in wParam's high word.
bool pointer_message(const HostInput &in, MSG *msg)
{
    HWND top = topmost_window();
    WindowObject *w = window_object(top);
    if (!w)
        return false;
    HWND target = pointer_window && in.kind != HostPointerDown && in.kind != HostPointerWheel &&
                          IsWindow(pointer_window)
                      ? pointer_window
                      : nullptr;
    if (!target) {
        if (in.kind == HostPointerUp || !contains(w->rect, in.x, in.y))
            return false;
        target = window_under(top, in.x - w->rect.left, in.y - w->rect.top);
    }
    POINT origin = client_origin(target);
    int x = in.x - origin.x, y = in.y - origin.y;
    msg->hwnd = target;
    msg->message = pointer_message_of(in.kind);
    msg->wParam = in.kind == HostPointerDown || (in.kind == HostPointerMove && pointer_window)
                      ? MK_LBUTTON
                      : 0;
    if (in.kind == HostPointerWheel)
        msg->wParam = static_cast<WPARAM>(static_cast<WORD>(
                          static_cast<int16_t>(static_cast<int>(in.key) * WHEEL_DELTA)))
                      << 16;
    msg->lParam = MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(x)),
                             static_cast<WORD>(static_cast<int16_t>(y)));
    return true;
}

// A key code with a scan code in its second byte (host_input.h) becomes the
// two, as a key message carries them.
void split_scan_code(HostInput &in)
{
    if ((in.kind == HostKeyDown || in.kind == HostKeyUp) && in.key > 0xFF && in.key <= 0xFFFF) {
        in.scan = in.key >> 8;
        in.key &= 0xFF;
    }
}

}  // namespace

int take_input_message(MSG *msg, bool remove, uint64_t deadline_ms)
{
    QueuedInput q;
    if (!pending.empty()) {
        q = pending.front();
        pending.pop_front();
    } else {
        q.filtered = false;
        if (!host().wait_input(&q.input, deadline_ms))
            return 0;
    }
    split_scan_code(q.input);
    if (!q.filtered && shell_filter_input(q.input))
        return -1;
    const HostInput &in = q.input;
    *msg = MSG{};
    msg->time = static_cast<DWORD>(host().now_ms());
    switch (in.kind) {
    case HostKeyDown:
    case HostKeyUp:
        if (in.key > 255 || !(msg->hwnd = key_target()))
            return -1;  // no code of ours, or nobody to hear it
        msg->message = in.kind == HostKeyDown ? WM_KEYDOWN : WM_KEYUP;
        msg->wParam = in.key;
        msg->lParam = key_lparam(in.key, in.scan, in.kind == HostKeyUp);
        break;
    case HostChar:
        if (!(msg->hwnd = key_target()))
            return -1;
        msg->message = WM_CHAR;
        msg->wParam = in.ch;
        msg->lParam = 1;
        break;
    case HostEnd: ending = true; [[fallthrough]];
    case HostClose:
        // The desktop window is the whole program: closing it closes the main
        // window, whatever dialog or message box is in front (they end with it).
        if (!(msg->hwnd = first_unowned_window()) && !(msg->hwnd = topmost_window()))
            return -1;
        msg->message = WM_CLOSE;
        break;
    case HostHide:
        // The system may end a program out of sight without asking: the main
        // window hears it and keeps what must survive.
        if (!(msg->hwnd = first_unowned_window()))
            return -1;
        msg->message = WM_HIBERNATE;
        break;
    case HostTapePick:
        // A result taken onto the display behind a dialog or a menu would
        // change what the user does not see: the click only selected the line.
        if (!(msg->hwnd = first_unowned_window()) || msg->hwnd != topmost_window() ||
            popup_is_open())
            return -1;
        msg->message = WM_TAPE_PICK;
        msg->wParam = in.key;
        break;
    case HostTapeClear:
        if (!(msg->hwnd = first_unowned_window()))
            return -1;
        msg->message = WM_TAPE_CLEAR;
        break;
    case HostPointerMove:
    case HostPointerDown:
    case HostPointerUp:
    case HostPointerWheel:
        if (!pointer_message(in, msg))
            return -1;
        break;
    case HostRaise: host().raise_window(); return -1;
    default: return -1;
    }
    if (!remove) {
        pending.push_front({in, true});
        return 1;
    }
    if (msg->message == WM_LBUTTONDOWN)
        pointer_window = msg->hwnd;
    else if (msg->message == WM_LBUTTONUP)
        pointer_window = nullptr;
    if (msg->message == WM_KEYDOWN) {
        if (!key_down[in.key])
            key_toggled[in.key] = !key_toggled[in.key];
        key_down[in.key] = true;
        layout_char[in.key] = in.ch;
    } else if (msg->message == WM_KEYUP) {
        key_down[in.key] = false;
    }
    return 1;
}

void keybd_event(BYTE vk, BYTE scan, DWORD flags, ULONG_PTR)
{
    drain_host();
    HostInput in{(flags & KEYEVENTF_KEYUP) ? HostKeyUp : HostKeyDown, vk, 0};
    in.scan = scan;
    pending.push_back({in, false});
}

char16_t layout_char_of_key(WPARAM vk) { return vk < 256 ? layout_char[vk] : 0; }

short GetKeyState(int vk)
{
    if (vk < 0 || vk > 255)
        return 0;
    return static_cast<short>((key_down[vk] ? 0x8000 : 0) | (key_toggled[vk] ? 1 : 0));
}

bool session_ending() { return ending; }

static void reset_input()
{
    pending.clear();
    ending = false;
    pointer_window = nullptr;
    std::memset(key_down, 0, sizeof key_down);
    std::memset(key_toggled, 0, sizeof key_toggled);
    std::memset(layout_char, 0, sizeof layout_char);
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_input);
