// The program's folders on Windows: its own .exe, the user's %APPDATA%, and
// whether the copy is an installed one (under Program Files or the user's
// Programs folder).
#include <windows.h>

#include "platform/host/win32/win32_host.h"
#include "platform/host/win32/win32_text.h"

namespace {

// The end is trimmed so that callers can append "/Programs" or look for '/' right after a folder:
// "C:\Tools\" gives "C:/Tools". A lone "/" stays.
std::string slashed_utf8(const wchar_t *w)
{
    std::string out = win32_utf8(w);
    for (char &c : out)
        if (c == '\\')
            c = '/';
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

std::string environment(const wchar_t *name)
{
    wchar_t value[32768];
    DWORD n = GetEnvironmentVariableW(name, value, 32768);
    // With too small a buffer the call returns the size it needs, so n >= 32768 means value holds
    // nothing usable; that and an unset variable both give "".
    return n > 0 && n < 32768 ? slashed_utf8(value) : std::string();
}

// Compares without case and wants a '/' right after the folder: "C:/Program Files" holds
// "c:/program files/a.exe", but not "C:/Program Files 2/a.exe".
bool starts_with_folder(const std::string &path, const std::string &folder)
{
    return !folder.empty() && path.size() > folder.size() &&
           CompareStringOrdinal(win32_wide(path.substr(0, folder.size())).c_str(), -1,
                                win32_wide(folder).c_str(), -1, TRUE) == CSTR_EQUAL &&
           path[folder.size()] == '/';
}

}  // namespace

std::string win32_module_path()
{
    wchar_t name[32768];
    DWORD n = GetModuleFileNameW(nullptr, name, 32768);
    return n > 0 && n < 32768 ? slashed_utf8(name) : std::string();
}

std::string win32_roaming_folder() { return environment(L"APPDATA"); }

bool win32_is_installed(const std::string &module_path)
{
    // Checked for "" below, since appending to an unset variable would leave "/Programs" as a
    // folder to match.
    std::string local = environment(L"LOCALAPPDATA");
    return starts_with_folder(module_path, environment(L"ProgramFiles")) ||
           starts_with_folder(module_path, environment(L"ProgramFiles(x86)")) ||
           (!local.empty() && starts_with_folder(module_path, local + "/Programs"));
}
