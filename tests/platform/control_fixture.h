// A top-level window to hold controls under test, the notifications it
// receives, and key helpers that go through the headless host's input queue.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/headless/headless.h"
#include "platform/winapi.h"

// Records what controls report to their parent and drives them as a user would. Each test gets a
// fresh visible holder window, whose procedure appends every WM_COMMAND to one shared list that
// tests read through codes_from. Keys enter the host's queue, which is then run until idle, so
// their effects can be checked straight after the call.
struct Notification {
    int id;
    int code;
    HWND from;
    bool operator==(const Notification &o) const
    {
        return id == o.id && code == o.code && from == o.from;
    }
};

// One list for the whole test program, since a window procedure has no access to the fixture;
// SetUp empties it.
inline std::vector<Notification> &notifications()
{
    static std::vector<Notification> list;
    return list;
}

inline LRESULT holder_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_COMMAND) {
        // WM_COMMAND from a control carries its id in the low word, the notification code in the
        // high word and its handle in lparam.
        notifications().push_back({LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam)});
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// Codes of one control's notifications, in order.
inline std::vector<int> codes_from(HWND control)
{
    std::vector<int> codes;
    for (const Notification &n : notifications())
        if (n.from == control)
            codes.push_back(n.code);
    return codes;
}

class ControlTest : public ::testing::Test {
protected:
    HWND holder = nullptr;

    void SetUp() override
    {
        // The reset comes before the class is registered and the holder is made, so it can't undo
        // either.
        headless_reset();
        notifications().clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = holder_proc;
        wc.lpszClassName = u"Holder";
        wc.hbrBackground = GetStockObject(WHITE_BRUSH);
        ASSERT_NE(RegisterClassW(&wc), 0);
        holder = CreateWindowExW(0, u"Holder", u"Holder", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(holder, nullptr);
        // Handles the messages caused by creating the holder before a test begins.
        headless_run_until_idle();
    }

    // Takes the edges of r, not a size: the default {10, 10, 110, 30} gives a control 100 wide and
    // 20 high. For a child window the menu argument carries the id.
    HWND make(LPCWSTR class_name, DWORD style, int id, RECT r = {10, 10, 110, 30},
              LPCWSTR text = u"")
    {
        HWND control =
            CreateWindowExW(0, class_name, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, holder,
                            reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
        EXPECT_NE(control, nullptr);
        return control;
    }
};

// Keys through the host, then everything they cause.
inline void press(unsigned vk)
{
    headless_key_press(vk);
    headless_run_until_idle();
}

// The held key goes down before vk and up after it, and the queue is run only once all of these
// are in.
inline void chord(unsigned hold, unsigned vk)
{
    headless_key_down(hold);
    headless_key_press(vk);
    headless_key_up(hold);
    headless_run_until_idle();
}

inline std::u16string window_text(HWND window)
{
    // Text beyond 255 characters is cut, as one cell is kept for the ending zero.
    WCHAR buffer[256];
    int n = GetWindowTextW(window, buffer, 256);
    return std::u16string(buffer, n);
}
