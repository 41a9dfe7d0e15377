// The list loaded from a list file: the two passes over the file (count, then
// fill arrays of the exact size), its release, and the save that rewrites the
// file through a temporary file.
#include <cstring>

#include "lists/lists.h"

namespace {

// The slots as 1-based item numbers, "%d,%d,...\n" for the kind's slot count.
void write_index_line(const ListKind &kind, const ItemList &list, FILE *out)
{
    for (int s = 0; s < kind.slot_count; ++s) {
        WCHAR number[24];
        char bytes[24];
        // in 64 bits: a slot read as the largest int still writes as its number
        wide_format(number, 24, s ? u",%lld" : u"%lld", (long long)list.slots[s] + 1);
        wide_to_bytes(number, bytes, sizeof bytes);
        fputs(bytes, out);
    }
    fputc('\n', out);
}

// Returns the bytes of the line.
long write_item_line(const ListKind &kind, const ItemList &list, int i, FILE *out)
{
    char line[list_line_cells];
    wide_to_bytes(list.item_names[i] ? list.item_names[i] : u"", line, (size_t)kind.name_limit + 1);
    int n = (int)strlen(line);
    line[n++] = '=';
    n += format_item_value(kind, list.item_values[i], n - 1, line + n);
    line[n++] = '\n';
    line[n] = 0;
    fputs(line, out);
    return n;
}

// Comments and the index line of the old file, up to its first item line;
// empty lines are dropped and the old index line becomes the new one.
void copy_head(const ListKind &kind, const ItemList &list, FILE *old, FILE *out)
{
    char line[list_line_cells];
    bool index_written = false;
    int length;
    while ((length = read_list_line(old, line)) != -1) {
        if (length == 0)
            continue;
        if (length == -2) {
            fputs(line, out);
            // a piece of a long comment ends here, so the next line stays a line
            size_t n = strlen(line);
            if (n == 0 || line[n - 1] != '\n')
                fputc('\n', out);
            continue;
        }
        if (index_written)
            break;
        write_index_line(kind, list, out);
        index_written = true;
    }
    // Without an index line the first item would be read as one next time.
    if (!index_written)
        write_index_line(kind, list, out);
}

// A file longer than any list is not read at all: its length alone shows it.
// The test is whether a byte lies past the largest size, not the end's
// offset, which a 32-bit long (Windows) cannot hold for a file of 4 GiB.
bool too_large(FILE *file)
{
    bool large = fseek(file, largest_list_file, SEEK_SET) != 0 || fgetc(file) != EOF;
    rewind(file);
    return large;
}

}  // namespace

int read_item_file(const ListKind &kind, ItemList &list, ListPass pass)
{
    FILE *file = open_list_file(kind.file_name, u"rt");
    if (!file)
        return -1;
    if (too_large(file)) {
        fclose(file);
        return -2;
    }
    char line[list_line_cells];
    int i = -1;  // no index line seen yet
    int length;
    while ((length = read_list_line(file, line)) != -1) {
        if (length <= 0)
            continue;  // empty lines and comments
        if (i == -1) {
            if (pass == FillPass)
                parse_index_line(line, list.slots, kind.slot_count);
            i = 0;
            continue;
        }
        if (pass == CountPass) {
            if (parse_item_line(line, length, kind.name_limit, CountPass, nullptr, nullptr) ==
                ItemValid)
                ++i;
            continue;
        }
        if (i >= list.item_count)
            break;  // the arrays hold what the count pass found
        LPWSTR name = nullptr;
        double value = 0;
        ItemLine made = parse_item_line(line, length, kind.name_limit, FillPass, &name, &value);
        if (made == ItemOutOfMemory)
            break;
        if (made == ItemNamed) {
            list.item_names[i] = name;
            list.item_values[i] = value;
            ++i;
        }
    }
    fclose(file);
    return i;
}

int reload_item_list(const ListKind &kind, ItemList &list)
{
    free_item_list(list);
    for (int &slot : list.slots)
        slot = 0;
    int count = read_item_file(kind, list, CountPass);
    if (count == -2)
        return 0;
    if (count < kind.least_items || count <= 0)
        return 1;
    LPWSTR *names = (LPWSTR *)LocalAlloc(LPTR, (size_t)count * sizeof(LPWSTR));
    double *values = (double *)LocalAlloc(LPTR, (size_t)count * sizeof(double));
    if (!names || !values) {
        LocalFree(names);
        LocalFree(values);
        return 1;
    }
    list.item_names = names;
    list.item_values = values;
    list.item_count = count;
    int stored = read_item_file(kind, list, FillPass);
    if (stored <= 0) {
        free_item_list(list);  // the file went away between the passes
        return stored == -2 ? 0 : 1;
    }
    list.item_count = stored;  // fewer when memory ran out for a name
    return 1;
}

void report_oversized_list(const ListKind &kind, HWND owner)
{
    WCHAR text[96];
    wide_format(text, sizeof text / sizeof *text, translated_text(u"Файл %s.txt слишком велик"),
                kind.file_name);
    MessageBoxW(owner, text, translated_text(u"Ошибка"), MB_OK | MB_ICONEXCLAMATION);
}

void free_item_list(ItemList &list)
{
    if (list.item_names) {
        for (int i = 0; i < list.item_count; ++i)
            LocalFree(list.item_names[i]);
    }
    LocalFree(list.item_names);
    LocalFree(list.item_values);
    LocalFree(list.working_values);
    list.item_names = nullptr;
    list.item_values = nullptr;
    list.working_values = nullptr;
    list.item_count = 0;
}

int save_item_list(const ListKind &kind, ItemList &list)
{
    for (int s = 0; s < kind.slot_count; ++s)
        list.slots[s] = list.edited_slots[s];
    if (list.working_values && list.item_values)
        memcpy(list.item_values, list.working_values, (size_t)list.item_count * sizeof(double));

    // only an existing list file is rewritten, and not one the user made read-only
    FILE *old =
        list_file_read_only(kind.file_name) ? nullptr : open_list_file(kind.file_name, u"rt");
    if (!old || too_large(old)) {
        if (old)
            fclose(old);  // grown past any list since it was loaded: not copied
        return 0;
    }
    LPWSTR target = build_list_path(kind.file_name);
    size_t cells = target ? wide_length(target) + wide_length(temporary_list_name) + 16 : 0;
    LPWSTR temporary = target ? (LPWSTR)LocalAlloc(LMEM_FIXED, cells * sizeof(WCHAR)) : nullptr;
    FILE *out =
        temporary ? _wfopen_replacement(target, temporary_list_name, temporary, cells) : nullptr;
    LocalFree(target);
    if (!out) {
        fclose(old);
        LocalFree(temporary);
        return 0;
    }
    copy_head(kind, list, old, out);
    fclose(old);
    // Values written in full can make a list longer than its file was: a list
    // the next start would refuse to read is not written at all.
    long size = ftell(out);
    for (int i = 0; i < list.item_count && size <= largest_list_file; ++i)
        size += write_item_line(kind, list, i, out);

    // A full disk shows at the flush: the old list then stays. The stream
    // stays open until the file is in place, its lock keeping it from any
    // other save's cleanup.
    bool written = !ferror(out) && size >= 0 && size <= largest_list_file;
    written = fflush(out) == 0 && written;
    int replaced = written && replace_list_file(temporary, kind.file_name);
    if (!written)
        DeleteFileW(temporary);
    fclose(out);
    LocalFree(temporary);
    return replaced;
}

int list_slot_item(const ItemList &list, int slot_count, int slot)
{
    if (slot < 0 || slot >= slot_count || slot >= max_list_slots)
        return -1;
    int k = list.slots[slot];
    return k >= 0 && k < list.item_count && list.item_names && list.item_values ? k : -1;
}
