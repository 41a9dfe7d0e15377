// One program per user session: a named mutex in the session's namespace
// (Local\), and a message-only window of a class named after the program's,
// which a second start finds and asks, by a registered message, to raise the
// first. Message-only, not hidden top-level windows: those are made as the
// desktop's windows are (under Wine the two took 16 ms of the start).
#include <windows.h>

#include <map>

#include "platform/host/win32/win32_host.h"
#include "platform/host/win32/win32_text.h"

namespace {

std::map<std::string, HWND> markers;  // a published class -> its message-only window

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
    marker = CreateWindowExW(0, cls.c_str(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             wc.hInstance, nullptr);
    // a second start runs with less rights at most; let its message through
    ChangeWindowMessageFilterEx(marker, raise_message(), MSGFLT_ALLOW, nullptr);
}

namespace {

// Another process's marker of a class, null when there is none; an earlier
// version's marker was a hidden top-level window.
HWND other_marker(const std::string &class_name)
{
    const std::wstring cls = marker_class(class_name);
    auto own = markers.find(class_name);
    HWND ours = own == markers.end() ? nullptr : own->second;
    HWND found = nullptr;
    do
        found = FindWindowExW(HWND_MESSAGE, found, cls.c_str(), nullptr);
    while (found && found == ours);
    return found ? found : FindWindowW(cls.c_str(), nullptr);
}

}  // namespace

bool host_find_other_window(const std::string &class_name)
{
    return other_marker(class_name) != nullptr;
}

bool host_raise_other_window(const std::string &class_name)
{
    HWND found = other_marker(class_name);
    if (!found)
        return false;
    DWORD pid = 0;
    GetWindowThreadProcessId(found, &pid);
    AllowSetForegroundWindow(pid);  // the first instance may then come to the front
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(found, raise_message(), 0, 0, SMTO_ABORTIFHUNG, 2000, &answer) &&
           answer == 1;
}
