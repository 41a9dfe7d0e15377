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
    if (cells > MAX_PATH)
        return nullptr;  // the system opens no longer path
    LPWSTR path = (LPWSTR)LocalAlloc(LMEM_FIXED, cells * sizeof(WCHAR));
    if (!path)
        return nullptr;
    size_t n = wide_copy(path, cells, program_folder);
    n += wide_copy(path + n, cells - n, name);
    wide_copy(path + n, cells - n, extension);
    return path;
}
