// A small program for the end-to-end tests of the desktop host. It writes what
// reaches its window (keys, characters, the close request) to the file named
// by $E2E_PROBE_LOG, shows the last of it on its screen, and moves text
// through the clipboard on request:
//   Ctrl+V  paste into its edit control (with synthesised keys, as the
//           calculator does) and log what the edit then holds;
//   Ctrl+C  copy the edit's text "Копия 12.5" the same way;
//   Ctrl+G  log what the host's clipboard holds.
// Started with the word "single" it allows one copy per user, as the calculator does.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/host.h"
#include "platform/utf.h"
#include "platform/winapi.h"
#include "tests/platform/synthesised_keys.h"

const ResourceTable program_resources = {nullptr, 0, nullptr};

namespace {

const char16_t probe_class[] = u"E2eProbe";
const char16_t copy_text[] = u"Копия 12.5";
const UINT MSG_EDIT_DONE = WM_APP;
const size_t shown_lines = 8;

HWND main_window;
HWND edit;
bool edit_busy;
std::deque<std::u16string> history;  // what the screen shows, newest last

void log_line(const std::string &line)
{
    const char *path = std::getenv("E2E_PROBE_LOG");
    if (!path)
        return;
    if (FILE *f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

void note(const std::string &line)
{
    log_line(line);
    history.push_back(wide_from_utf8(line));
    while (history.size() > shown_lines)
        history.pop_front();
    InvalidateRect(main_window, nullptr, TRUE);
}

LRESULT edit_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    WNDPROC previous = reinterpret_cast<WNDPROC>(GetWindowLongW(window, GWL_USERDATA));
    if (edit_busy && message == WM_KEYUP && wparam == VK_HOME) {
        edit_busy = false;  // the last synthesised key: the edit has done its part
        PostMessageW(main_window, MSG_EDIT_DONE, 0, 0);
        return 0;
    }
    return CallWindowProcW(previous, window, message, wparam, lparam);
}

void through_edit(bool copy)
{
    if (!edit || edit_busy)
        return;
    edit_busy = true;
    SetWindowTextW(edit, copy ? copy_text : u"");
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    if (copy) {
        send_chord(VK_SHIFT, VK_END);
        send_chord(VK_CONTROL, 'C');
    } else {
        send_chord(VK_CONTROL, 'V');
    }
    send_chord(VK_HOME, 0);
}

void on_edit_done()
{
    char16_t text[256];
    GetWindowTextW(edit, text, 256);
    ShowWindow(edit, SW_HIDE);
    SetFocus(main_window);
    note("edit " + utf8_from_wide(text));
}

void on_key_down(WPARAM key)
{
    note("down " + std::to_string(key));
    if (GetKeyState(VK_CONTROL) >= 0)
        return;
    if (key == 'V' || key == 'C') {
        through_edit(key == 'C');
    } else if (key == 'G') {
        std::string text;
        note(host().clipboard_get(&text) ? "clip " + text : "clip none");
    }
}

void paint(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT bar = {0, 0, client.right, 6};
    HBRUSH blue = CreateSolidBrush(0x00A06020);
    FillRect(dc, &bar, blue);
    DeleteObject(blue);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0x00000000);
    int y = 10;
    for (const std::u16string &line : history) {
        RECT r = {4, y, client.right - 4, y + 16};
        DrawTextW(dc, line.c_str(), -1, &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        y += 16;
    }
    EndPaint(window, &ps);
}

LRESULT probe_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_KEYDOWN: on_key_down(wparam); return 0;
    case WM_KEYUP: note("up " + std::to_string(wparam)); return 0;
    case WM_CHAR: note("char " + std::to_string(wparam)); return 0;
    case WM_PAINT: paint(window); return 0;
    case WM_CLOSE: log_line("close"); break;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default:
        if (message == MSG_EDIT_DONE) {
            on_edit_done();
            return 0;
        }
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// One copy per user: a running one is brought forward and this start ends.
bool another_copy_runs()
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        HANDLE lock = CreateMutexW(nullptr, FALSE, probe_class);
        if (!lock)
            return true;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return false;  // ours now, held until the process ends
        CloseHandle(lock);
        HWND other = FindWindowW(probe_class, nullptr);
        if (!other) {
            Sleep(500);
            other = FindWindowW(probe_class, nullptr);
        }
        if (other) {
            SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(other) | 1));
            return true;
        }
    }
    return true;
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR command_line, int show)
{
    const std::string args = utf8_from_wide(command_line);
    if (args.find("single") != std::string::npos && another_copy_runs()) {
        log_line("second copy");
        return 0;
    }
    WNDCLASSW wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = probe_proc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = probe_class;
    if (!RegisterClassW(&wc))
        return 1;
    main_window =
        CreateWindowExW(0, probe_class, u"Probe", WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!main_window)
        return 1;
    edit = CreateWindowExW(0, WC_EDITW, u"", WS_CHILD | ES_NOHIDESEL, 0, 150, 176, 20, main_window,
                           nullptr, instance, nullptr);
    if (edit) {
        SetWindowLongW(edit, GWL_USERDATA, GetWindowLongW(edit, GWL_WNDPROC));
        SetWindowLongW(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(edit_proc));
    }
    ShowWindow(main_window, show);
    UpdateWindow(main_window);
    log_line("ready");
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    log_line("exit");
    return static_cast<int>(msg.wParam);
}
