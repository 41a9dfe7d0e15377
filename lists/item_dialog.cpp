// The item dialog (120): one name and one value, to add an item, edit one or
// confirm its deletion; and the helpers that put a number into a field and
// read a number or a text back.
#include <cmath>

#include "lists/list_dialogs.h"
#include "res/resource_ids.h"
#include "ui/program_dialog.h"

ItemExchange item_exchange;
int focused_field = IDC_ITEM_NAME;
// The value field's text was changed by the user: until then "Ok" gives the
// item's own value back, not the rounded text that shows it.
static bool item_value_edited = false;

static void reset_item_dialog()
{
    item_exchange = ItemExchange{};
    focused_field = IDC_ITEM_NAME;
    item_value_edited = false;
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_item_dialog);

namespace {

// "%f" of the largest double: 309 digits, the point and six decimals.
const size_t number_cells = 400;
const LPARAM numeric_input = 2;  // EM_SETINPUTMODE: the keypad types digits

INT_PTR on_init(HWND dialog)
{
    HWND bar = start_dialog_with_bar(dialog, IDR_DIALOG_MENU);
    if (!bar)
        return FALSE;
    take_back_key(bar);
    SendDlgItemMessageW(dialog, IDC_ITEM_VALUE, EM_SETINPUTMODE, 0, numeric_input);
    translate_value_field(dialog, IDC_ITEM_VALUE);
    guard_name_field(GetDlgItem(dialog, IDC_ITEM_NAME));
    // what a field can hold is what "Ok" reads of it
    // a name stops at the list's limit, so what is typed is what is stored
    int name_chars = item_exchange.name_limit;
    if (name_chars <= 0 || name_chars > field_read_chars)
        name_chars = field_read_chars;
    SendDlgItemMessageW(dialog, IDC_ITEM_NAME, EM_LIMITTEXT, (WPARAM)name_chars, 0);
    SendDlgItemMessageW(dialog, IDC_ITEM_VALUE, EM_LIMITTEXT, field_read_chars, 0);
    focused_field = IDC_ITEM_NAME;
    if ((item_exchange.mode & item_mode_mask) == Add) {
        item_exchange.value = 0.0;
        item_exchange.name = nullptr;  // the caption stays "Добавить"
    } else {
        fill_item_dialog(dialog);
    }
    item_value_edited = false;
    return TRUE;
}

// The same in every mode: a deletion's disabled fields still hold the item.
void on_ok(HWND dialog)
{
    if (item_value_edited)
        item_exchange.value = get_field_number(dialog, IDC_ITEM_VALUE);
    item_exchange.name = get_field_text(dialog, IDC_ITEM_NAME);
    EndDialog(dialog, 1);
}

void on_command(HWND dialog, WPARAM wparam)
{
    UINT id = LOWORD(wparam);
    if (HIWORD(wparam) == EN_SETFOCUS && (id == IDC_ITEM_NAME || id == IDC_ITEM_VALUE)) {
        focused_field = (int)id;
        return;
    }
    if (HIWORD(wparam) == EN_CHANGE) {
        item_value_edited |= id == IDC_ITEM_VALUE;
        return;
    }
    if (id == IDM_DIALOG_OK)
        on_ok(dialog);
    if (id == IDM_DIALOG_CANCEL || id == IDCANCEL)  // IDCANCEL: the PC's Escape
        EndDialog(dialog, 0);                       // item_exchange as it was
}

INT_PTR item_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_INITDIALOG: return on_init(dialog);
    case WM_COMMAND:
        on_command(dialog, wparam);
        return LOWORD(wparam) != IDOK;  // the action key does nothing: the PC's Enter is "Ok"
    case WM_HOTKEY:
        if (is_back_release(wparam, lparam))
            back_erase(GetDlgItem(dialog, focused_field));
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

int run_item_dialog(HWND parent)
{
    return run_program_dialog(parent, IDD_ITEM, item_dialog_proc) > 0;
}

void fill_item_dialog(HWND dialog)
{
    SetDlgItemTextW(dialog, IDC_ITEM_NAME, item_exchange.name ? item_exchange.name : u"");
    LPCWSTR format = u"%f";
    if (item_exchange.mode & ExponentFormatFlag) {
        item_exchange.mode &= ~ExponentFormatFlag;
        format = u"%.6e";
    }
    set_field_number(item_exchange.value, dialog, IDC_ITEM_VALUE, format);
    if (item_exchange.mode == Delete) {
        EnableWindow(GetDlgItem(dialog, IDC_ITEM_NAME), FALSE);
        EnableWindow(GetDlgItem(dialog, IDC_ITEM_VALUE), FALSE);
        SetWindowTextW(dialog, translated_text(u"Удалить?"));
    } else {
        SetWindowTextW(dialog, translated_text(u"Изменить"));
    }
}

void set_field_number(double value, HWND dialog, int control, LPCWSTR format)
{
    LPWSTR text = (LPWSTR)LocalAlloc(LMEM_FIXED, number_cells * sizeof(WCHAR));
    if (!text)
        return;  // the field keeps its text
    // "inf" would read back as 0; the list files write an infinity so too
    if (std::isinf(value))
        format = value > 0 ? u"1e+999" : u"-1e+999";
    // A value read back from its first 39 characters only would come back another number.
    int n = wide_format(text, number_cells, format, value);
    if (n < 0 || n > field_read_chars)
        wide_format(text, number_cells, u"%.6e", value);
    SetDlgItemTextW(dialog, control, text);
    LocalFree(text);
}

double get_field_number(HWND dialog, int control)
{
    WCHAR text[field_read_chars + 1];
    GetDlgItemTextW(dialog, control, text, field_read_chars + 1);
    return wide_to_double(text, nullptr);  // no number reads 0.0
}

LPWSTR get_field_text(HWND dialog, int control)
{
    LPWSTR text = (LPWSTR)LocalAlloc(LMEM_FIXED, (field_read_chars + 1) * sizeof(WCHAR));
    if (!text)
        return nullptr;
    GetDlgItemTextW(dialog, control, text, field_read_chars + 1);
    return text;
}
