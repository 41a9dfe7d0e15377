// What the constant list dialog and the currency list dialog share: spinners
// of the names (one per slot, one for the item shown), the value field, and
// the commands Ok, Отмена, Добавить, Удалить, Изменить and Вставить. Names and
// the item count change in the list at once; values and slots are edited in
// working_values and edited_slots, which only a save commits.
#include <cstring>

#include "engine/engine.h"
#include "lists/list_dialogs.h"
#include "lists/lists.h"
#include "res/resource_ids.h"
#include "ui/program_dialog.h"

bool dialog_modified = false;
int current_item = -1;
static bool list_dialog_running = false;
// The value field was typed in, erased or pasted into since its item was shown:
// only then does its text replace the item's value, which the text may show
// rounded.
static bool value_edited = false;
static bool showing_value = false;  // the field's change is the program's own

static void reset_list_dialog()
{
    dialog_modified = false;
    current_item = -1;
    list_dialog_running = false;
    value_edited = showing_value = false;
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_list_dialog);

namespace {

const LPARAM numeric_input = 2;  // EM_SETINPUTMODE: the keypad types digits

LRESULT send_to(HWND dialog, UINT control, UINT message, WPARAM wparam = 0, LPARAM lparam = 0)
{
    return SendDlgItemMessageW(dialog, (int)control, message, wparam, lparam);
}

// The list boxes that hold every name: the slots' and the item spinner's.
template <typename F>
void each_name_list(const ListDialog &d, F f)
{
    for (int s = 0; s < d.kind.slot_count; ++s)
        f(d.slot_lists[s]);
    f(d.item_list);
}

void show_value(const ListDialog &d, HWND dialog, double value)
{
    showing_value = true;
    set_field_number(value, dialog, d.value_field, d.value_format);
    showing_value = false;
    value_edited = false;
}

// What the user made of the value field goes back to its item.
void keep_shown_value(const ListDialog &d, HWND dialog)
{
    if (value_edited && current_item >= 0 && current_item < d.list.item_count &&
        d.list.working_values)
        d.list.working_values[current_item] = get_field_number(dialog, d.value_field);
}

void release_working_values(ItemList &list)
{
    LocalFree(list.working_values);
    list.working_values = nullptr;
}

// The slot lists selected at edited_slots (a slot that names no item: none).
void select_edited_slots(const ListDialog &d, HWND dialog)
{
    for (int s = 0; s < d.kind.slot_count; ++s)
        send_to(dialog, d.slot_lists[s], LB_SETCURSEL, (WPARAM)d.list.edited_slots[s]);
}

// A block of count + 1 elements with the first count copied; null without memory.
template <typename T>
T *grown(const T *block, int count)
{
    T *made = (T *)LocalAlloc(LPTR, (size_t)(count + 1) * sizeof(T));
    if (made && block && count > 0)
        memcpy(made, block, (size_t)count * sizeof(T));
    return made;
}

// The three arrays one longer, the new item last. False (nothing changed)
// when memory runs out.
bool append_item(ItemList &list, LPWSTR name, double value)
{
    int n = list.item_count;
    LPWSTR *names = grown(list.item_names, n);
    double *values = grown(list.item_values, n);
    double *working = grown(list.working_values, n);
    if (!names || !values || !working) {
        LocalFree(names);
        LocalFree(values);
        LocalFree(working);
        return false;
    }
    names[n] = name;
    values[n] = 0.0;  // in force only once saved
    working[n] = value;
    LocalFree(list.item_names);
    LocalFree(list.item_values);
    LocalFree(list.working_values);
    list.item_names = names;
    list.item_values = values;
    list.working_values = working;
    list.item_count = n + 1;
    return true;
}

void cut_name(LPWSTR name, int limit)
{
    if ((int)wide_length(name) > limit)
        name[limit] = 0;
}

// Puts name at index k of a list box in place of what stood there.
void replace_string(HWND dialog, UINT list, int k, LPCWSTR name)
{
    if (send_to(dialog, list, LB_INSERTSTRING, (WPARAM)k, (LPARAM)name) >= 0)
        send_to(dialog, list, LB_DELETESTRING, (WPARAM)k + 1);
}

void on_add(const ListDialog &d, HWND dialog)
{
    item_exchange.mode = Add;
    item_exchange.name_limit = d.kind.name_limit;
    if (!run_item_dialog(dialog) || !item_exchange.name)
        return;
    LPWSTR name = item_exchange.name;
    item_exchange.name = nullptr;
    cut_name(name, d.kind.name_limit);
    if (!append_item(d.list, name, item_exchange.value)) {
        LocalFree(name);
        return;
    }
    each_name_list(d, [&](UINT list) { send_to(dialog, list, LB_ADDSTRING, 0, (LPARAM)name); });
    dialog_modified = true;
}

void on_delete(const ListDialog &d, HWND dialog)
{
    int k = run_item_dialog_on_selection(d, dialog, Delete | d.format_flag);
    if (k < 0)
        return;
    LocalFree(item_exchange.name);  // only the confirmation was wanted
    item_exchange.name = nullptr;
    LRESULT left = send_to(dialog, d.item_list, LB_DELETESTRING, (WPARAM)k);
    if (left < 0)
        return;
    ItemList &list = d.list;
    dialog_modified = true;
    LocalFree(list.item_names[k]);
    list.item_count -= 1;
    int later = list.item_count - k;  // the arrays keep their length; the tail moves down
    memmove(list.item_names + k, list.item_names + k + 1, (size_t)later * sizeof(LPWSTR));
    memmove(list.item_values + k, list.item_values + k + 1, (size_t)later * sizeof(double));
    memmove(list.working_values + k, list.working_values + k + 1, (size_t)later * sizeof(double));
    if (list.item_count > 0) {
        send_to(dialog, d.item_list, LB_SETCURSEL, 0);
        show_value(d, dialog, list.working_values[0]);
        current_item = 0;
    } else {
        show_value(d, dialog, 0.0);
        current_item = -1;
    }
    for (int s = 0; s < d.kind.slot_count; ++s) {
        send_to(dialog, d.slot_lists[s], LB_DELETESTRING, (WPARAM)k);
        if (list.edited_slots[s] >= list.item_count)
            list.edited_slots[s] = 0;
    }
    select_edited_slots(d, dialog);
}

void on_edit(const ListDialog &d, HWND dialog)
{
    int k = run_item_dialog_on_selection(d, dialog, Edit | d.format_flag);
    if (k < 0 || !item_exchange.name)
        return;
    LPWSTR name = item_exchange.name;
    item_exchange.name = nullptr;
    dialog_modified = true;
    show_value(d, dialog, item_exchange.value);
    d.list.working_values[k] = item_exchange.value;
    cut_name(name, d.kind.name_limit);
    replace_string(dialog, d.item_list, k, name);
    send_to(dialog, d.item_list, LB_SETCURSEL, (WPARAM)k);
    LocalFree(d.list.item_names[k]);
    d.list.item_names[k] = name;
    for (int s = 0; s < d.kind.slot_count; ++s)
        replace_string(dialog, d.slot_lists[s], k, name);
    select_edited_slots(d, dialog);
}

// The number the calculator shows, as it shows it.
void on_paste(const ListDialog &d, HWND dialog)
{
    if (calc_state.entry_line[0]) {
        SetDlgItemTextW(dialog, (int)d.value_field, calc_state.entry_line);
        value_edited = true;
    }
}

void on_selection_change(const ListDialog &d, HWND dialog)
{
    if (d.list.item_count <= 0)
        return;
    int k = (int)send_to(dialog, d.item_list, LB_GETCURSEL);
    if (k < 0 || k >= d.list.item_count || !d.list.working_values)
        return;
    keep_shown_value(d, dialog);
    show_value(d, dialog, d.list.working_values[k]);
    current_item = k;
}

bool differs(const double *a, const double *b, int n)
{
    // bit for bit; no working copy (it could not be made) is no change
    return n > 0 && a && b && memcmp(a, b, (size_t)n * sizeof(double)) != 0;
}

// Tells the user when a save could not replace the file: the changes are in
// force now but would be gone at the next start.
void report_unsaved(const ListDialog &d, HWND dialog)
{
    WCHAR text[96];
    wide_format(text, sizeof text / sizeof *text, translated_text(u"Файл %s.txt не записан"),
                d.kind.file_name);
    MessageBoxW(dialog, text, translated_text(u"Ошибка"), MB_OK | MB_ICONEXCLAMATION);
}

void on_ok(const ListDialog &d, HWND dialog)
{
    ItemList &list = d.list;
    int saved = 0;
    if (list.item_count > 0) {
        for (int s = 0; s < d.kind.slot_count; ++s) {
            // a slot that names no item shows none; untouched, it stays as it was
            LRESULT k = send_to(dialog, d.slot_lists[s], LB_GETCURSEL);
            if (k >= 0)
                list.edited_slots[s] = (int)k;
        }
        keep_shown_value(d, dialog);
        bool slots_moved =
            memcmp(list.edited_slots, list.slots, (size_t)d.kind.slot_count * sizeof(int)) != 0;
        if (dialog_modified || slots_moved ||
            differs(list.working_values, list.item_values, list.item_count)) {
            if (!save_item_list(d.kind, list))
                report_unsaved(d, dialog);
            saved = 1;  // in force in memory either way: the menu follows
        }
    }
    release_working_values(list);
    EndDialog(dialog, saved);
}

INT_PTR on_init(const ListDialog &d, HWND dialog)
{
    HWND bar = start_dialog_with_bar(dialog, d.bar);
    if (!bar)
        return FALSE;
    take_back_key(bar);
    send_to(dialog, d.value_field, EM_SETINPUTMODE, 0, numeric_input);
    send_to(dialog, d.value_field, EM_LIMITTEXT, field_read_chars);
    translate_value_field(dialog, (int)d.value_field);
    fill_list_dialog(d, dialog);
    return TRUE;
}

INT_PTR on_command(const ListDialog &d, HWND dialog, WPARAM wparam)
{
    UINT id = LOWORD(wparam);
    if (id == d.item_list) {
        if (HIWORD(wparam) == LBN_SELCHANGE)
            on_selection_change(d, dialog);
        return TRUE;
    }
    if (id == d.value_field && HIWORD(wparam) == EN_CHANGE) {
        if (!showing_value)
            value_edited = true;
        return TRUE;
    }
    switch (id) {
    case IDM_DIALOG_OK: on_ok(d, dialog); return TRUE;
    case IDCANCEL:  // the PC's Escape: Back erases here
    case IDM_DIALOG_CANCEL:
        release_working_values(d.list);  // names and count stay as edited
        EndDialog(dialog, 0);
        return TRUE;
    case IDM_LIST_ADD: on_add(d, dialog); return TRUE;
    case IDM_LIST_DELETE: on_delete(d, dialog); return TRUE;
    case IDM_LIST_EDIT: on_edit(d, dialog); return TRUE;
    case IDM_PASTE: on_paste(d, dialog); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

int run_list_dialog_alone(HWND parent, UINT id, DLGPROC proc)
{
    // A command posted while one is open would start a second over the same
    // lists: its end would free what the first still edits.
    if (list_dialog_running)
        return 0;
    list_dialog_running = true;
    INT_PTR ended = run_program_dialog(parent, id, proc);
    list_dialog_running = false;
    return ended > 0;
}

void fill_list_dialog(const ListDialog &d, HWND dialog)
{
    ItemList &list = d.list;
    for (int i = 0; i < list.item_count; ++i) {
        LPARAM name = (LPARAM)list.item_names[i];
        each_name_list(d, [&](UINT l) { send_to(dialog, l, LB_ADDSTRING, 0, name); });
    }
    for (int s = 0; s < d.kind.slot_count; ++s)
        send_to(dialog, d.slot_lists[s], LB_SETCURSEL, (WPARAM)list.slots[s]);
    current_item = -1;
    if (list.item_count > 0) {
        send_to(dialog, d.item_list, LB_SETCURSEL, 0);
        show_value(d, dialog, list.item_values[0]);
        release_working_values(list);
        size_t bytes = (size_t)list.item_count * sizeof(double);
        list.working_values = (double *)LocalAlloc(LMEM_FIXED, bytes);
        if (list.working_values) {
            memcpy(list.working_values, list.item_values, bytes);
            current_item = 0;
        }
        memcpy(list.edited_slots, list.slots, sizeof list.slots);
    }
    dialog_modified = false;
    value_edited = false;
}

int run_item_dialog_on_selection(const ListDialog &d, HWND dialog, int mode)
{
    int k = (int)send_to(dialog, d.item_list, LB_GETCURSEL);
    if (k < 0 || k >= d.list.item_count || !d.list.working_values)
        return -1;
    // the item dialog shows what the value field shows, typed or not
    keep_shown_value(d, dialog);
    item_exchange.mode = mode;
    item_exchange.name_limit = d.kind.name_limit;
    item_exchange.name = d.list.item_names[k];  // borrowed
    item_exchange.value = d.list.working_values[k];
    if (!run_item_dialog(dialog)) {
        item_exchange.name = nullptr;  // still the list's
        return -1;
    }
    return k;
}

INT_PTR list_dialog_message(const ListDialog &d, HWND dialog, UINT message, WPARAM wparam,
                            LPARAM lparam)
{
    switch (message) {
    case WM_INITDIALOG: return on_init(d, dialog);
    case WM_COMMAND: return on_command(d, dialog, wparam);
    case WM_HOTKEY:
        if (is_back_release(wparam, lparam))
            back_erase(GetDlgItem(dialog, (int)d.value_field));
        return TRUE;
    default: return FALSE;
    }
}
