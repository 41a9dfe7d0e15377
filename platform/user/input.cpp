// Keyboard input: the input queue (host events and keybd_event), key messages
// for the focus window, and the key state as of the message being handled.
// Not imitated: mouse input, async key state, keyboard layouts (the host sends
// the characters a layout types as HostChar).
#include <cstring>
#include <deque>

#include "platform/host.h"
#include "platform/user/input.h"
#include "platform/core_reset.h"
#include "platform/user/queue.h"
#include "platform/user/shell_hooks.h"
#include "platform/user/window_object.h"
#include "platform/user/window.h"

namespace {

struct QueuedInput {
    HostInput input;
    bool filtered;  // the shell has seen it already (a peek put it back)
};

std::deque<QueuedInput> pending;
bool key_down[256];
bool key_toggled[256];

// Moves what the host has now into our queue, so that what comes after it
// (keybd_event) stays behind it.
void drain_host()
{
    HostInput in;
    while (host_wait_input(&in, host_now_ms()))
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

LPARAM key_lparam(unsigned vk, bool up)
{
    LPARAM l = 1;                          // repeat count
    if (key_down[vk])
        l |= LPARAM(1) << 30;              // the key was down before
    if (up)
        l |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    return static_cast<LPARAM>(static_cast<DWORD>(l));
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
        if (!host_wait_input(&q.input, deadline_ms))
            return 0;
    }
    if (!q.filtered && shell_filter_input(q.input))
        return -1;
    const HostInput &in = q.input;
    *msg = MSG{};
    msg->time = static_cast<DWORD>(host_now_ms());
    switch (in.kind) {
    case HostKeyDown:
    case HostKeyUp:
        if (in.key > 255 || !(msg->hwnd = key_target()))
            return -1;  // no code of ours, or nobody to hear it
        msg->message = in.kind == HostKeyDown ? WM_KEYDOWN : WM_KEYUP;
        msg->wParam = in.key;
        msg->lParam = key_lparam(in.key, in.kind == HostKeyUp);
        break;
    case HostChar:
        if (!(msg->hwnd = key_target()))
            return -1;
        msg->message = WM_CHAR;
        msg->wParam = in.ch;
        msg->lParam = 1;
        break;
    case HostClose:
        if (!(msg->hwnd = topmost_window()))
            return -1;
        msg->message = WM_CLOSE;
        break;
    case HostRaise:
        host_raise_window();
        return -1;
    default:
        return -1;
    }
    if (!remove) {
        pending.push_front({in, true});
        return 1;
    }
    if (msg->message == WM_KEYDOWN) {
        if (!key_down[in.key])
            key_toggled[in.key] = !key_toggled[in.key];
        key_down[in.key] = true;
    } else if (msg->message == WM_KEYUP) {
        key_down[in.key] = false;
    }
    return 1;
}

void keybd_event(BYTE vk, BYTE, DWORD flags, ULONG_PTR)
{
    drain_host();
    HostInput in{(flags & KEYEVENTF_KEYUP) ? HostKeyUp : HostKeyDown, vk, 0};
    pending.push_back({in, false});
}

short GetKeyState(int vk)
{
    if (vk < 0 || vk > 255)
        return 0;
    return static_cast<short>((key_down[vk] ? 0x8000 : 0) | (key_toggled[vk] ? 1 : 0));
}

void reset_input()
{
    pending.clear();
    std::memset(key_down, 0, sizeof key_down);
    std::memset(key_toggled, 0, sizeof key_toggled);
}
