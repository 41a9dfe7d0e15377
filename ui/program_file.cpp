// The program's own files in its folder. A name from the settings, a file or
// a dialog only ever names a file right there.

#include "ui/program_file.h"

#include "ui/program.h"

int is_plain_file_name(const WCHAR *name, size_t cells)
{
    size_t n = 0;
    while (n < cells && name[n]) {
        // separators of either system would turn the name into a path
        if (name[n] < 0x20 || name[n] == 0x7F || name[n] == u'/' || name[n] == u'\\')
            return 0;
        ++n;
    }
    if (n == cells)
        return 0;  // no terminator within the field
    if (n == 1 && name[0] == u'.')
        return 0;
    if (n == 2 && name[0] == u'.' && name[1] == u'.')
        return 0;
    return 1;
}

LPWSTR program_file_path(LPCWSTR name, LPCWSTR extension)
{
    if (!is_plain_file_name(name, MAX_PATH))
        return nullptr;
    size_t cells = wide_length(program_folder) + wide_length(name) + wide_length(extension) + 1;
    if (cells > program_path_cells)
        return nullptr;  // the system opens no longer path
    LPWSTR path = (LPWSTR)LocalAlloc(LMEM_FIXED, cells * sizeof(WCHAR));
    if (!path)
        return nullptr;
    size_t n = wide_copy(path, cells, program_folder);
    n += wide_copy(path + n, cells - n, name);
    wide_copy(path + n, cells - n, extension);
    return path;
}

namespace {

// A found file's name without its last extension, when it may be listed.
void add_found_file(HWND list, const WIN32_FIND_DATAW &found, LPCWSTR except)
{
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return;
    WCHAR name[MAX_PATH];
    wide_copy(name, MAX_PATH, found.cFileName);
    size_t length = wide_length(name);
    for (size_t i = length; i > 0; --i) {
        if (name[i - 1] == u'.') {
            name[i - 1] = 0;
            length = i - 1;
            break;
        }
    }
    if (length == 0 || length > listed_name_length)
        return;  // the extension alone names nothing
    if (except && wide_compare_nocase(name, except) == 0)
        return;
    SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)name);
}

}  // namespace

void list_program_files(HWND list, LPCWSTR extension, LPCWSTR except)
{
    LPWSTR pattern = program_file_path(u"*", extension);
    if (!pattern)
        return;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern, &found);
    LocalFree(pattern);
    if (search == INVALID_HANDLE_VALUE)
        return;  // nothing found, or no search at all
    do {
        add_found_file(list, found, except);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}
