// The program's folders on Windows: its own .exe, the user's %APPDATA%, and
// whether the copy is an installed one (under Program Files).
#include <windows.h>

#include "platform/host/win32/win32_host.h"
#include "platform/host/win32/win32_text.h"

namespace {

// Turns the paths Windows reports into UTF-8 strings with forward slashes and no trailing one, and
// gives an empty string when a lookup fails. The installed check compares a module path in that
// form with the two Program Files folders. Filling the user's folder stands apart and works only
// on the paths its caller gives.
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
    // A value too long for the buffer returns the size it needs, so the upper bound turns it into
    // an empty string, like an unset variable.
    return n > 0 && n < 32768 ? slashed_utf8(value) : std::string();
}

// The slash after the prefix keeps C:/Program FilesX/a.exe from matching C:/Program Files. An
// empty folder matches nothing.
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
    return starts_with_folder(module_path, environment(L"ProgramFiles")) ||
           starts_with_folder(module_path, environment(L"ProgramFiles(x86)"));
}

bool win32_fill_folder(const std::string &from, const std::string &user)
{
    std::string to = user;
    while (to.size() > 1 && to.back() == '/')
        to.pop_back();
    // Only the last level is made, so a missing parent gives false.
    if (!CreateDirectoryW(win32_wide(to).c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    const wchar_t *const patterns[] = {L"/*.skin", L"/*.txt"};
    // Both patterns are searched before any copy, since a file just copied would make the folder
    // look filled.
    for (const wchar_t *pattern : patterns) {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((win32_wide(to) + pattern).c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            FindClose(search);
            return true;  // filled before: what the user removed stays removed
        }
    }
    for (const wchar_t *pattern : patterns) {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((win32_wide(from) + pattern).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        do {
            std::wstring name = found.cFileName;
            // TRUE: a file the user's folder has is never replaced
            CopyFileW((win32_wide(from) + L"/" + name).c_str(),
                      (win32_wide(to) + L"/" + name).c_str(), TRUE);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return true;
}
