// The message queue of the one thread: posting and sending, GetMessageW and
// PeekMessageW in the order posted, quit, paint, timer, input; translation of
// keys into characters; dispatching. Not imitated: sent messages between
// threads, hooks, accelerators, message filters beyond window and range.
#include <deque>

#include "platform/host.h"
#include "platform/platform_setup.h"
#include "platform/reset_hook.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/message_loop.h"
#include "platform/user/queue.h"
#include "platform/user/timer.h"
#include "platform/user/window_object.h"

namespace {

std::deque<MSG> posted;
bool quit_posted = false;
int quit_code = 0;
bool quit_taken_idle = false;  // pump_until_idle took a WM_QUIT
int quit_taken_code = 0;

bool in_range(UINT message, UINT first, UINT last)
{
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool for_filter(HWND filter, HWND window) { return !filter || is_window_or_child(filter, window); }

MSG make_msg(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    MSG m{};
    m.hwnd = window;
    m.message = message;
    m.wParam = wparam;
    m.lParam = lparam;
    m.time = static_cast<DWORD>(host().now_ms());
    return m;
}

bool take_posted(HWND filter, UINT first, UINT last, bool remove, MSG *msg)
{
    for (auto it = posted.begin(); it != posted.end();) {
        if (it->hwnd && !window_object(it->hwnd)) {
            it = posted.erase(it);  // its window is gone; the real system drops these too
            continue;
        }
        if (for_filter(filter, it->hwnd) && in_range(it->message, first, last)) {
            *msg = *it;
            if (remove)
                posted.erase(it);
            return true;
        }
        ++it;
    }
    return false;
}

// One step of the queue's order. wait: block in the host until the next timer is due.
bool next_message(MSG *msg, HWND filter, UINT first, UINT last, bool remove, bool wait)
{
    bool wants_input = in_range(WM_KEYDOWN, first, last) || in_range(WM_KEYUP, first, last) ||
                       in_range(WM_CHAR, first, last) || in_range(WM_CLOSE, first, last) ||
                       in_range(WM_HIBERNATE, first, last) || in_range(WM_MOUSEMOVE, first, last) ||
                       in_range(WM_LBUTTONUP, first, last);
    for (;;) {
        if (take_posted(filter, first, last, remove, msg))
            return true;
        if (quit_posted) {
            *msg = make_msg(nullptr, WM_QUIT, static_cast<WPARAM>(quit_code), 0);
            if (remove)
                quit_posted = false;
            return true;
        }
        if (in_range(WM_PAINT, first, last) && find_paint_message(filter, msg))
            return true;
        if (in_range(WM_TIMER, first, last) && take_due_timer(filter, msg, remove))
            return true;
        uint64_t now = host().now_ms();
        // Only a timer this call may take can end its wait: one that the filter
        // leaves out stays due, and waiting for it would never block.
        uint64_t deadline = !wait                             ? now
                            : in_range(WM_TIMER, first, last) ? next_timer_due(filter)
                                                              : host_forever;
        if (wait)
            present_screen_if_changed();  // the user sees everything before we sleep
        if (!wants_input) {
            // Input stays queued for a later call; only a timer can end this wait.
            if (!wait)
                return false;
            if (deadline == host_forever) {  // nothing can come: hand back an empty message
                *msg = make_msg(nullptr, WM_NULL, 0, 0);
                return true;
            }
            if (deadline > now)
                host().sleep_ms(static_cast<uint32_t>(deadline - now));
            continue;
        }
        int got = take_input_message(msg, remove, deadline);
        if (got > 0)
            return true;
        if (got == 0 && !wait)
            return false;
        // got < 0: the shell took the input and may have posted something; look again
    }
}

}  // namespace

BOOL PostMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (window && !window_object(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    posted.push_back(make_msg(window, message, wparam, lparam));
    if (platform_keeps_records())
        platform_records().posted.push_back({window, message, wparam, lparam});
    return TRUE;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    WindowObject *w = window_object(window);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    WNDPROC proc = w->proc;
    return proc ? proc(window, message, wparam, lparam)
                : DefWindowProcW(window, message, wparam, lparam);
}

BOOL GetMessageW(MSG *msg, HWND window, UINT first, UINT last)
{
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    next_message(msg, window, first, last, true, true);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(MSG *msg, HWND window, UINT first, UINT last, UINT remove)
{
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (next_message(msg, window, first, last, (remove & PM_REMOVE) != 0, false))
        return TRUE;
    present_screen_if_changed();
    return FALSE;
}

namespace {

// The character a key makes on its own (a US layout), 0 for none.
char16_t char_of_key(WPARAM key, bool shift)
{
    if (key >= '0' && key <= '9')
        return static_cast<char16_t>(key);
    if (key >= 'A' && key <= 'Z')
        return static_cast<char16_t>(shift ? key : key - 'A' + 'a');
    if (key == VK_TSTAR)
        return u'*';
    if (key == VK_TPOUND)
        return u'#';
    if (key == VK_ADD || key == VK_SUBTRACT || key == VK_MULTIPLY || key == VK_DIVIDE)
        return u"*+?-?/"[key - VK_MULTIPLY];  // the numeric keypad's operators type themselves
    if (key == VK_BACK || key == VK_RETURN || key == VK_SPACE)
        return static_cast<char16_t>(key);
    return 0;
}

}  // namespace

BOOL TranslateMessage(const MSG *msg)
{
    if (!msg || msg->message != WM_KEYDOWN)
        return FALSE;
    WPARAM key = msg->wParam;
    if (GetKeyState(VK_CONTROL) < 0)
        return FALSE;                       // control chords are shortcuts, not typing
    char16_t ch = layout_char_of_key(key);  // what the host's layout typed, when it differs
    if (!ch)
        ch = char_of_key(key, GetKeyState(VK_SHIFT) < 0);
    if (!ch)
        return FALSE;
    // Posted like any message; input is only taken when nothing else is posted,
    // so the character comes right after its key's handler.
    posted.push_back(make_msg(msg->hwnd, WM_CHAR, ch, msg->lParam));
    return TRUE;
}

LRESULT DispatchMessageW(const MSG *msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        TIMERPROC proc = timer_proc_of(msg->hwnd, msg->wParam);
        if (proc && reinterpret_cast<LPARAM>(proc) == msg->lParam)
            proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(host().now_ms()));
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exit_code)
{
    quit_posted = true;
    quit_code = exit_code;
}

bool pump_one_message()
{
    MSG msg;
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

bool pump_until_idle()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quit_taken_idle = true;
            quit_taken_code = static_cast<int>(msg.wParam);
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

bool quit_requested(int *exit_code)
{
    if (quit_taken_idle && exit_code)
        *exit_code = quit_taken_code;
    return quit_taken_idle;
}

static void reset_queue()
{
    posted.clear();
    quit_posted = false;
    quit_code = 0;
    quit_taken_idle = false;
    quit_taken_code = 0;
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_queue);
