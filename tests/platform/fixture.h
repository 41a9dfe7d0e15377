// Shared by the platform tests (and any other test that wants it): a fresh
// headless layer per test, and a window class whose procedure writes down
// every message it gets, for comparing message sequences as tables.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/host/headless/headless.h"
#include "platform/winapi.h"

struct Logged {
    HWND window;
    UINT message;
    WPARAM wparam;
    bool operator==(const Logged &) const = default;
};

inline std::vector<Logged> message_log;
// Runs before the default handling of each logged message; a nonzero
// `handled` result is returned instead of DefWindowProcW's.
inline std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool *handled)> on_message;

// The messages worth comparing: creation, destruction, keys, paint, timers, focus, private ones.
inline bool worth_logging(UINT m)
{
    switch (m) {
    case WM_CREATE:
    case WM_DESTROY:
    case WM_PAINT:
    case WM_CLOSE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_TIMER:
    case WM_COMMAND:
    case WM_HOTKEY: return true;
    default: return m >= WM_USER;
    }
}

inline LRESULT logging_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (worth_logging(message))
        message_log.push_back({window, message, wparam});
    if (on_message) {
        bool handled = false;
        LRESULT r = on_message(window, message, wparam, lparam, &handled);
        if (handled)
            return r;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

inline const WCHAR logged_class[] = u"LoggedWindow";

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_reset();
        message_log.clear();
        on_message = nullptr;
        WNDCLASSW wc{};
        wc.lpfnWndProc = logging_proc;
        wc.lpszClassName = logged_class;
        wc.hbrBackground = GetStockObject(WHITE_BRUSH);
        ASSERT_NE(RegisterClassW(&wc), 0);
    }
    void TearDown() override
    {
        on_message = nullptr;
        headless_reset();
    }

    // A visible top-level window of the logged class, given the screen.
    HWND make_main(LPCWSTR title = u"Main")
    {
        HWND w =
            CreateWindowExW(0, logged_class, title, WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(w, nullptr);
        ShowWindow(w, SW_SHOW);
        return w;
    }
    HWND make_child(HWND parent, int id, RECT r, DWORD style = WS_VISIBLE)
    {
        HWND w =
            CreateWindowExW(0, logged_class, u"", WS_CHILD | style, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, parent,
                            reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The logged messages of the given kinds only, in order.
    static std::vector<Logged> logged(std::initializer_list<UINT> kinds)
    {
        std::vector<Logged> out;
        for (const Logged &l : message_log)
            for (UINT k : kinds)
                if (l.message == k)
                    out.push_back(l);
        return out;
    }
};

inline std::ostream &operator<<(std::ostream &os, const Logged &l)
{
    return os << "{" << l.window << ", 0x" << std::hex << l.message << std::dec << ", " << l.wparam
              << "}";
}
