// What the program says before any window opens (--help, --version, an
// unknown option): on the handle it was given (a pipe or file the caller
// redirected it to), else on the console it was started from (a GUI program
// has none of its own), else in a message box, as a program started from
// Explorer or a shortcut has nowhere else to say it.
#include <windows.h>

#include "platform/host/win32/win32_host.h"
#include "platform/host/win32/win32_text.h"

namespace {

bool write_to(HANDLE out, const std::string &utf8)
{
    if (!out || out == INVALID_HANDLE_VALUE)
        return false;
    std::wstring wide = win32_wide(utf8);
    DWORD mode, done = 0;
    if (GetConsoleMode(out, &mode))  // a console shows any script in its own calls
        return WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &done, nullptr);
    return WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &done, nullptr) &&
           done == utf8.size();
}

}  // namespace

void win32_tell(const std::string &text, bool is_error)
{
    DWORD which = is_error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    if (write_to(GetStdHandle(which), text))
        return;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
        bool said = write_to(console, "\n" + text);  // the shell's prompt came back already
        if (console != INVALID_HANDLE_VALUE)
            CloseHandle(console);
        FreeConsole();
        if (said)
            return;
    }
    MessageBoxW(nullptr, win32_wide(text).c_str(), L"Calculator",
                MB_OK | (is_error ? MB_ICONERROR : MB_ICONINFORMATION));
}
