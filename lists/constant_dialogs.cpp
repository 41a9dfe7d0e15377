// The constants' dialogs: the constant list dialog (121) with its six menu
// slots and "Загрузить", the chooser (122) that puts any constant on the
// display, and the file dialog (123) that picks another constants file.
#include "engine/engine.h"
#include "lists/list_dialogs.h"
#include "lists/lists.h"
#include "res/resource_ids.h"
#include "settings/options.h"
#include "ui/program_dialog.h"
#include "ui/program_file.h"

namespace {

const UINT constant_slot_lists[] = {
    IDC_SLOT_LIST_1,     IDC_SLOT_LIST_1 + 1, IDC_SLOT_LIST_1 + 2,
    IDC_SLOT_LIST_1 + 3, IDC_SLOT_LIST_1 + 4, IDC_SLOT_LIST_1 + 5,
};

const WCHAR list_extension[] = u".txt";
const WCHAR currency_name[] = u"currency";  // never a constants file

}  // namespace

const ListDialog constant_list_dialog = {
    constant_list,
    constant_kind,
    IDR_CONSTANT_LIST_MENU,
    constant_slot_lists,
    IDC_CONSTANT_LIST,
    IDC_CONSTANT_VALUE,
    u"%.6e",
    ExponentFormatFlag,
};

namespace {

INT_PTR file_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM);

// Another file's constants in place of these; "Ok" then writes them back to it.
void on_load(HWND dialog)
{
    // run by this dialog, which is the one running
    if (run_program_dialog(dialog, IDD_CONSTANT_FILES, file_dialog_proc) <= 0)
        return;
    for (UINT list : constant_slot_lists)
        SendDlgItemMessageW(dialog, list, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessageW(dialog, IDC_CONSTANT_LIST, LB_RESETCONTENT, 0, 0);
    SetDlgItemTextW(dialog, IDC_CONSTANT_VALUE, u"");
    if (!reload_item_list(constant_kind, constant_list))  // the old working values go with it
        report_oversized_list(constant_kind, dialog);
    fill_constant_list_dialog(dialog);
    dialog_modified = true;
}

INT_PTR constant_list_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_COMMAND && LOWORD(wparam) == IDM_CONSTANT_FILES) {
        on_load(dialog);
        return TRUE;
    }
    return list_dialog_message(constant_list_dialog, dialog, message, wparam, lparam);
}

INT_PTR chooser_init(HWND dialog)
{
    if (!start_soft_key_dialog(dialog))
        return FALSE;
    for (int i = 0; i < constant_list.item_count; ++i)
        SendDlgItemMessageW(dialog, IDC_CHOOSER_LIST, LB_ADDSTRING, 0,
                            (LPARAM)constant_list.item_names[i]);
    if (constant_list.item_count > 0)
        SendDlgItemMessageW(dialog, IDC_CHOOSER_LIST, LB_SETCURSEL, 0, 0);
    return TRUE;
}

int take_chosen_constant(HWND dialog)
{
    LRESULT k = SendDlgItemMessageW(dialog, IDC_CHOOSER_LIST, LB_GETCURSEL, 0, 0);
    if (k < 0 || k >= constant_list.item_count || !constant_list.item_values)
        return 0;
    calc_state.current_value = constant_list.item_values[k];
    note_taken_constant(constant_list.item_names[k]);
    return 1;
}

// The action key (IDOK) chooses too; Back (IDCANCEL) cancels.
INT_PTR chooser_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return chooser_init(dialog);
    if (message == WM_COMMAND)
        return end_pick_dialog(dialog, wparam, take_chosen_constant);
    return FALSE;
}

// The list sorts itself; nothing is selected until the user moves.
INT_PTR file_dialog_init(HWND dialog)
{
    if (!start_soft_key_dialog(dialog))
        return FALSE;
    list_program_files(GetDlgItem(dialog, IDC_FILE_LIST), list_extension, currency_name);
    return TRUE;
}

// The selected name into constants_file; its length is asked first, so no
// text overruns the buffer.
int take_chosen_file(HWND dialog)
{
    WCHAR name[option_name_cells];
    if (!get_selected_text(GetDlgItem(dialog, IDC_FILE_LIST), name, option_name_cells) || !name[0])
        return 0;
    wide_copy(options.constants_file, option_name_cells, name);
    return 1;
}

INT_PTR file_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return file_dialog_init(dialog);
    if (message == WM_COMMAND)
        return end_pick_dialog(dialog, wparam, take_chosen_file);
    return FALSE;
}

}  // namespace

int run_constant_list_dialog(HWND parent)
{
    return run_list_dialog_alone(parent, IDD_CONSTANT_LIST, constant_list_proc);
}

int run_constant_chooser(HWND parent)
{
    return run_list_dialog_alone(parent, IDD_CONSTANT_CHOOSER, chooser_proc);
}

int run_constant_file_dialog(HWND parent)
{
    return run_list_dialog_alone(parent, IDD_CONSTANT_FILES, file_dialog_proc);
}

void fill_constant_list_dialog(HWND dialog) { fill_list_dialog(constant_list_dialog, dialog); }
