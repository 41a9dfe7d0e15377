// The dialogs that edit the lists: the item dialog with its field helpers,
// the constant list dialog, chooser and file dialog, and the currency list
// and pair dialogs. Each runner returns what its dialog ended with: nonzero
// when confirmed (and, for the list dialogs, saved).
#pragma once

#include "platform/winapi.h"

// ---- the item dialog and the field helpers (item_dialog.cpp) -----------------

enum ItemMode { Add = 0, Edit = 1, Delete = 2 };
const int item_mode_mask = 0xFF;
const int ExponentFormatFlag = 0x100;  // the value is shown as "%.6e", not "%f"

// What a list dialog and the item dialog hand each other.
struct ItemExchange {
    int mode;      // ItemMode, with ExponentFormatFlag
    double value;  // in: the item's (Edit, Delete); out: the value field's number
    LPWSTR name;   // in: borrowed from the list; out after "Ok": a LocalAlloc copy the caller owns
    int name_limit;  // in: the characters a name of the list may have
};
extern ItemExchange item_exchange;
extern int focused_field;  // the item dialog's field that Back erases in

// The characters a field reads: what it holds beyond them is never taken.
const int field_read_chars = 39;

// Runs dialog 120 over parent with item_exchange; nonzero when "Ok" was pressed.
int run_item_dialog(HWND parent);
// item_exchange into the fields, and the caption "Изменить" or "Удалить?".
void fill_item_dialog(HWND dialog);
// value as the control's text in format ("%.6e" or "%f"); a "%f" text too
// long to be read back whole is written as "%.6e" instead.
void set_field_number(double value, HWND dialog, int control, LPCWSTR format);
// The control's first 39 characters read as a number; 0.0 when they hold none.
double get_field_number(HWND dialog, int control);
// The control's first 39 characters as a LocalAlloc string; null without memory.
LPWSTR get_field_text(HWND dialog, int control);

// ---- the name fields (name_field.cpp) -----------------------------------------

// Whether a list file can keep c in a name and give it back unchanged: the
// file's code page has no byte for most characters, and "=" would end the name.
bool name_can_hold(WCHAR c);
// Whether a name may begin with c: a line that begins with ";" is a comment.
bool name_can_start(WCHAR c);
// From now on the edit takes only characters a name can hold, typed or pasted.
void guard_name_field(HWND edit);

// The edit key translation (* and # typed as a point) of the value fields. The
// application installs the clipboard bridge's at start; null: none can be set.
extern HRESULT (*install_edit_translation)(HWND edit);
// Installs it on the dialog's control, or tells the user it could not be set.
void translate_value_field(HWND dialog, int control);

// ---- the two list dialogs (list_dialog.cpp) ----------------------------------

struct ItemList;
struct ListKind;

// What tells the constant list dialog and the currency list dialog apart.
struct ListDialog {
    ItemList &list;
    const ListKind &kind;
    UINT bar;                // menu-bar record of the soft keys
    const UINT *slot_lists;  // kind.slot_count list boxes, one per slot
    UINT item_list;          // the list box of the item shown
    UINT value_field;        // its value
    LPCWSTR value_format;    // "%.6e" or "%f"
    int format_flag;         // ExponentFormatFlag or 0, for the item dialog
};
extern const ListDialog constant_list_dialog;
extern const ListDialog currency_list_dialog;

// Shared by both list dialogs (one is open at a time).
extern bool dialog_modified;  // an addition, deletion, rename or file switch: "Ok" saves
extern int current_item;      // the item whose value the value field shows; -1 none

// Runs dialog id over parent unless a dialog of the lists runs already (then 0
// at once); otherwise nonzero when it ended with a positive result. Every
// dialog the main window opens on the lists runs through it.
int run_list_dialog_alone(HWND parent, UINT id, DLGPROC proc);
// The names into the spinners, the first item's value into the field, and
// the dialog's edit state started from the list.
void fill_list_dialog(const ListDialog &d, HWND dialog);
// Runs the item dialog on the item shown, in mode (Edit or Delete); its index
// when "Ok" was pressed, else -1.
int run_item_dialog_on_selection(const ListDialog &d, HWND dialog, int mode);
// The message handling both list dialogs share (all but "Загрузить").
INT_PTR list_dialog_message(const ListDialog &d, HWND dialog, UINT message, WPARAM wparam,
                            LPARAM lparam);

// ---- constants (constant_dialogs.cpp) -------------------------------------------

// Dialog 121; nonzero when "Ok" saved the list (the caller refills the menu).
int run_constant_list_dialog(HWND parent);
// Dialog 122; nonzero when a constant was chosen: current_value holds it.
int run_constant_chooser(HWND parent);
// Dialog 123; nonzero when a file was picked: options.constants_file names it.
int run_constant_file_dialog(HWND parent);
void fill_constant_list_dialog(HWND dialog);

// ---- currencies (currency_dialogs.cpp) ------------------------------------------

// Dialog 117; nonzero when "Ok" saved the list (the caller rebuilds the menu).
int run_currency_list_dialog(HWND parent);
// Dialog 118; nonzero when current_value was converted. 0 at once, showing
// nothing, with fewer than two currencies.
int run_currency_pair_dialog(HWND parent);
void fill_currency_list_dialog(HWND dialog);
