// One program per user session: a named mutex in the session's namespace
// (Local\), and a hidden window of a class named after the program's, which a
// second start finds and asks, by a registered message, to raise the first.
#include <windows.h>

#include <map>

#include "platform/host/win32/win32_host.h"
#include "platform/host/win32/win32_text.h"

namespace {

std::map<std::string, HWND> markers;  // a published class -> its hidden window

std::wstring marker_class(const std::string &class_name)
{
    return L"calc-host:" + win32_wide(class_name);
}

UINT raise_message() { return RegisterWindowMessageW(L"calculator-raise-window"); }

LRESULT CALLBACK marker_proc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == raise_message() && message != 0) {
        win32_push(HostInput{HostRaise, 0, 0});
        return 1;
    }
    return DefWindowProcW(window, message, w, l);
}

}  // namespace

bool host_instance_lock(const std::string &name)
{
    std::wstring own = win32_wide(name);
    for (wchar_t &c : own)
        if (c == L'\\')
            c = L'_';  // a backslash would name a namespace
    std::wstring mutex_name = L"Local\\calculator-" + own;
    HANDLE mutex = CreateMutexW(nullptr, TRUE, mutex_name.c_str());  // held until the process ends
    if (!mutex)
        return false;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    return true;
}

void host_publish_window_class(const std::string &class_name, bool shown)
{
    HWND &marker = markers[class_name];
    if (!shown) {
        if (marker)
            DestroyWindow(marker);
        markers.erase(class_name);
        return;
    }
    if (marker)
        return;
    std::wstring cls = marker_class(class_name);
    WNDCLASSW wc{};
    wc.lpfnWndProc = marker_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = cls.c_str();
    RegisterClassW(&wc);
    marker = CreateWindowExW(0, cls.c_str(), L"", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance,
                             nullptr);
    // a second start runs with less rights at most; let its message through
    ChangeWindowMessageFilterEx(marker, raise_message(), MSGFLT_ALLOW, nullptr);
}

bool host_find_other_window(const std::string &class_name)
{
    HWND found = FindWindowW(marker_class(class_name).c_str(), nullptr);
    auto own = markers.find(class_name);
    return found && (own == markers.end() || found != own->second);
}

bool host_raise_other_window(const std::string &class_name)
{
    if (!host_find_other_window(class_name))
        return false;
    HWND found = FindWindowW(marker_class(class_name).c_str(), nullptr);
    DWORD pid = 0;
    GetWindowThreadProcessId(found, &pid);
    AllowSetForegroundWindow(pid);  // the first instance may then come to the front
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(found, raise_message(), 0, 0, SMTO_ABORTIFHUNG, 2000, &answer) &&
           answer == 1;
}
