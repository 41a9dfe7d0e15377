// List files and the lists loaded from them: the name=value text format shared
// by the constants and the currencies, the in-memory ItemList, and the two
// lists of the program with their menus.
#pragma once

#include <cstdio>

#include "platform/winapi.h"

// ---- the list file format (list_file.cpp) ------------------------------------

const int list_line_cells = 160;           // a line: at most 159 bytes and the terminating 0
const int max_list_slots = 6;              // the constants menu's six slots; currencies use three
const long largest_list_file = 16L << 20;  // bytes; as for skins, more is no list of ours

// The fixed parameters of one list.
struct ListKind {
    const WCHAR *file_name;     // without folder and ".txt"; the constants' lives in Options
    int slot_count;             // slots in the index line
    int name_limit;             // characters; longer names are cut
    int least_items;            // a loaded file with fewer items leaves the list empty
    const WCHAR *value_format;  // of an item line's value, after its "="
};

// One loaded list. The three arrays have exactly item_count elements and are
// null when nothing is loaded; slots are read unchecked, so a slot may name no
// item (see list_slot_item).
struct ItemList {
    LPWSTR *item_names;      // owned, zero-terminated, in file order
    double *item_values;     // the values in force
    double *working_values;  // what an open list dialog edits; null otherwise
    int item_count;
    int slots[max_list_slots];         // 0-based item indices of the menu slots
    int edited_slots[max_list_slots];  // what an open list dialog edits
};

enum ListPass { CountPass, FillPass };

// What parse_item_line made of a line.
enum ItemLine {
    ItemSkipped,      // not an item line
    ItemValid,        // an item line (count pass: nothing made)
    ItemNamed,        // fill pass: the name was made and the value stored
    ItemOutOfMemory,  // fill pass: no memory for the name
};

// How the temporary files a save writes before it replaces the list file
// begin: a unique part and ".tmp" follow, so none is ever taken for a list.
extern const WCHAR temporary_list_name[];

// program_folder, name, ".txt": a LocalAlloc block the caller frees; null
// when memory runs out, the name is no plain file name (a folder in it, ".."),
// or the path would not fit MAX_PATH.
LPWSTR build_list_path(LPCWSTR name);
// The list file of that name opened with mode "rt" or "wt"; null on any failure.
FILE *open_list_file(LPCWSTR name, LPCWSTR mode);
// The list file of that name exists and the user took away its write permission
// (FILE_ATTRIBUTE_READONLY): a save leaves it as it is.
bool list_file_read_only(LPCWSTR name);
// Reads one line (or a 159-byte piece of a longer one) into buffer:
// -1 end of file or error, 0 an empty line, -2 a comment (kept whole, its line
// end included), else the length left after its line end was removed.
int read_list_line(FILE *stream, char buffer[list_line_cells]);
// An item line "name=value" of length bytes. The fill pass makes the name
// (cut to name_limit) as a LocalAlloc block in *name and stores the value.
ItemLine parse_item_line(const char *line, int length, int name_limit, ListPass pass, LPWSTR *name,
                         double *value);
// The n slots of an index line of 1-based item numbers separated by ",".
void parse_index_line(const char *line, int *slots, int n);
// The file's single-byte text to wide characters and back: Cyrillic as in
// code page 1251, every other byte as the character of the same code. Both
// copy up to and including the terminating zero, within capacity.
void bytes_to_wide(LPWSTR dest, size_t capacity, const char *bytes);
void wide_to_bytes(LPCWSTR text, char *dest, size_t capacity);
// The list file text of a value: the kind's format when it fits the line after
// a name of name_bytes bytes and reads back as the same double; otherwise the
// shortest "%g" form that does. Returns the length written into dest (list_line_cells bytes).
int format_item_value(const ListKind &kind, double value, int name_bytes, char *dest);
// Puts the temporary file (by path) in place of the list file target_name in
// one step. Nonzero when replaced; otherwise the list file is as it was and
// the temporary file is gone.
int replace_list_file(LPCWSTR temporary, LPCWSTR target_name);

// ---- the loaded list (item_list.cpp) -------------------------------------------

// One pass over the kind's file: the number of items, -1 when the file
// cannot be read or holds no index line, -2 when it is longer than
// largest_list_file (then nothing of it is read). The fill pass stores at most
// list.item_count items and the slots.
int read_item_file(const ListKind &kind, ItemList &list, ListPass pass);
// Frees the list and loads it again: afterwards it holds the file's items or is
// empty. 0 when the file was refused as too long (the caller says so), else 1.
int reload_item_list(const ListKind &kind, ItemList &list);
// Tells the user that the kind's file is too long to be a list.
void report_oversized_list(const ListKind &kind, HWND owner);
// Frees every name and array; the list is then empty.
void free_item_list(ItemList &list);
// Commits edited_slots and working_values (when present) and rewrites the file
// through a temporary file. Nonzero when the file was replaced; a missing,
// read-only or too long list file, a list that would be written longer than
// largest_list_file, or a failed write leaves the file as it was.
int save_item_list(const ListKind &kind, ItemList &list);
// The item slot names, or -1 when it names none of the list.
int list_slot_item(const ItemList &list, int slot_count, int slot);

// ---- the constants (constants.cpp) ---------------------------------------------

extern ItemList constant_list;
extern const ListKind constant_kind;  // the file named by options.constants_file

// Loads the constants file and writes the "Константы" popup.
void reload_constants(HWND window);
// "π" and the names of the six slots, in the popup of window's menu bar; a slot
// that names no item keeps its text.
void fill_constants_menu(HWND window);
// current_value from slot 0..5 when it names an item; nonzero when it did.
int constant_slot_value(int slot);

// ---- the currencies (currency.cpp, currency_order_<build>.cpp) -------------------

struct QuickPair {
    int from;  // item indices
    int to;
};
const int max_quick_pairs = 6;
struct QuickPairs {
    QuickPair pairs[max_quick_pairs];  // the conversions of the items 40022 ..., in order
    int count;
};

extern ItemList currency_list;
extern const ListKind currency_kind;  // "currency"
extern QuickPairs quick_pairs;

// Loads the currency file and rebuilds the quick-select items of "Валюта".
void reload_currencies(HWND window);
// The one-step conversions between the three quick-select currencies, as items
// before "Выбор..." and in quick_pairs.
void fill_currency_menu(HWND window);
// current_value from currency from to currency to; nonzero when both are items.
// Each build has its own order of the arithmetic.
int convert_currency(int from, int to);
// The rates of items from and to; 0 when either names no currency of the list.
int currency_pair_rates(int from, int to, double *from_rate, double *to_rate);
// The conversion of quick-select item 0..5; nonzero when there is one.
int convert_quick(int item);
