// The list file format: where a list file lives, its lines, item and index
// lines, the single-byte text of the file, the text of a value, and the safe
// replacement of a list file by its rewritten copy.
#include <climits>
#include <cmath>
#include <cstring>

#include "lists/lists.h"
#include "settings/options.h"
#include "ui/program_file.h"

const WCHAR temporary_list_name[] = u"~tmpcur~";

namespace {

const WCHAR list_extension[] = u".txt";

bool is_line_end(char c) { return c == '\n' || c == '\r'; }
bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal integer as the index line holds it, kept within int; no digits read 0.
long long read_index_number(const char *p)
{
    while (is_blank(*p))
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long k = 0;
    for (; is_digit(*p); ++p) {
        k = k * 10 + (*p - '0');
        if (k > (long long)INT_MAX + 1)
            k = (long long)INT_MAX + 1;  // no overflow on long runs
    }
    k = negative ? -k : k;
    return k > INT_MAX ? INT_MAX : k;
}

// Narrow ASCII copy of a wide number text: its characters are all below 128.
int copy_ascii(char *dest, LPCWSTR text)
{
    int n = 0;
    for (; text[n]; ++n)
        dest[n] = (char)text[n];
    dest[n] = 0;
    return n;
}

// Whether text reads back as exactly value (the sign of a zero included).
bool reads_back(LPCWSTR text, double value)
{
    double back = wide_to_double(text, nullptr);
    return memcmp(&back, &value, sizeof value) == 0;
}

}  // namespace

// A name from the settings or a dialog never reaches outside the program folder.
LPWSTR build_list_path(LPCWSTR name) { return program_file_path(name, list_extension); }

bool list_file_read_only(LPCWSTR name)
{
    LPWSTR path = build_list_path(name);
    WIN32_FIND_DATAW found;
    HANDLE search = path ? FindFirstFileW(path, &found) : INVALID_HANDLE_VALUE;
    LocalFree(path);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

FILE *open_list_file(LPCWSTR name, LPCWSTR mode)
{
    LPWSTR path = build_list_path(name);
    if (!path)
        return nullptr;
    FILE *stream = _wfopen(path, mode);
    LocalFree(path);
    return stream;
}

int read_list_line(FILE *stream, char buffer[list_line_cells])
{
    if (!fgets(buffer, list_line_cells, stream))
        return -1;
    int length = (int)strlen(buffer);  // a zero byte ends the line's text
    if (length == 0)
        return 0;
    if (buffer[0] == ';')
        return -2;
    if (is_line_end(buffer[length - 1]))
        buffer[--length] = 0;
    if (length == 0)
        return 0;
    if (is_line_end(buffer[length - 1]))
        buffer[--length] = 0;  // CR LF
    return length;
}

ItemLine parse_item_line(const char *line, int length, int name_limit, ListPass pass, LPWSTR *name,
                         double *value)
{
    if (length < 3)
        return ItemSkipped;
    const char *equals = (const char *)memchr(line, '=', (size_t)length);
    if (!equals || equals == line || equals == line + length - 1)
        return ItemSkipped;
    if (pass == CountPass)
        return ItemValid;

    int name_bytes = (int)(equals - line);
    if (name_bytes > name_limit)
        name_bytes = name_limit;
    char bytes[list_line_cells];
    memcpy(bytes, line, (size_t)name_bytes);
    bytes[name_bytes] = 0;
    LPWSTR made = (LPWSTR)LocalAlloc(LMEM_FIXED, (size_t)(name_bytes + 1) * sizeof(WCHAR));
    if (!made)
        return ItemOutOfMemory;
    bytes_to_wide(made, (size_t)name_bytes + 1, bytes);

    // The value in the "C" locale: the user's decimal comma never changes a file.
    WCHAR text[list_line_cells];
    bytes_to_wide(text, list_line_cells, equals + 1);
    *value = wide_to_double(text, nullptr);
    *name = made;
    return ItemNamed;
}

void parse_index_line(const char *line, int *slots, int n)
{
    const char *p = line;
    for (int i = 0; i < n; ++i) {
        if (!p) {
            slots[i] = 0;
            continue;
        }
        long long k = read_index_number(p);
        long long slot = k == 0 ? 0 : k - 1;  // 0 and 1 both name the first item
        slots[i] = slot < INT_MIN ? INT_MIN : (int)slot;
        const char *comma = strchr(p, ',');
        p = comma ? comma + 1 : nullptr;
    }
}

void bytes_to_wide(LPWSTR dest, size_t capacity, const char *bytes)
{
    if (capacity == 0)
        return;
    size_t i = 0;
    for (; i + 1 < capacity && bytes[i]; ++i) {
        unsigned char b = (unsigned char)bytes[i];
        if (b >= 0xC0)
            dest[i] = (WCHAR)(b + 0x350);  // А ... я
        else if (b == 0xA8)
            dest[i] = u'Ё';
        else if (b == 0xB8)
            dest[i] = u'ё';
        else
            dest[i] = (WCHAR)b;
    }
    dest[i] = 0;
}

void wide_to_bytes(LPCWSTR text, char *dest, size_t capacity)
{
    if (capacity == 0)
        return;
    size_t i = 0;
    for (; i + 1 < capacity && text[i]; ++i) {
        WCHAR c = text[i];
        unsigned char b;
        if (c == u'Ё')
            b = 0xA8;
        else if (c == u'ё')
            b = 0xB8;
        else if (c >= 0x0410 && c <= 0x044F)
            b = (unsigned char)(c - 0x350);
        else if (c >= 0x0400 && c <= 0x04FF && c != 0x0400)
            b = ' ';  // a Cyrillic letter the code page lacks
        else
            b = (unsigned char)(c & 0xFF);
        if (b == 0)
            break;  // U+0400, U+0100 and the like end the text
        dest[i] = (char)b;
    }
    dest[i] = 0;
}

int format_item_value(const ListKind &kind, double value, int name_bytes, char *dest)
{
    // The reader takes no "inf"; a number too large for a double reads back as infinity.
    if (std::isinf(value))
        return copy_ascii(dest, value > 0 ? u"1e+999" : u"-1e+999");
    // name, "=", the value and the line end stay within one line, so the
    // reader never takes a long value in pieces
    int room = list_line_cells - 1 - name_bytes - 2;
    WCHAR text[400];  // "%f" of the largest double: 309 digits and the decimals
    int n = wide_format(text, sizeof text / sizeof *text, kind.value_format, value);
    if (n >= 0 && n <= room && (reads_back(text, value) || std::isnan(value)))
        return copy_ascii(dest, text);
    // The kind's form would lose digits: the fewest that give the same double
    // back (17 always do), so no save rounds a value away.
    for (int digits = 1; digits <= 17; ++digits) {
        wide_format(text, sizeof text / sizeof *text, u"%.*g", digits, value);
        if (reads_back(text, value))
            break;
    }
    return copy_ascii(dest, text);
}

int replace_list_file(LPCWSTR temporary, LPCWSTR target_name)
{
    LPWSTR target = build_list_path(target_name);
    // One rename over the old file (over the file it links to, when it is a
    // link), after the data reached the disk: a crash at any moment leaves
    // the old list or the new one.
    int replaced = target && ReplaceFileW(target, temporary, nullptr, 0, nullptr, nullptr) != 0;
    if (!replaced)
        DeleteFileW(temporary);
    LocalFree(target);
    return replaced;
}
