// The currencies' dialogs: the currency list dialog (117), twin of the
// constant list dialog with three quick-select spinners and no "Загрузить",
// and the pair dialog (118) that converts between any two currencies.
#include "lists/list_dialogs.h"
#include "lists/lists.h"
#include "res/resource_ids.h"
#include "ui/program_dialog.h"

namespace {

const UINT quick_lists[] = {IDC_QUICK_LIST_1, IDC_QUICK_LIST_2, IDC_QUICK_LIST_3};
const UINT pair_lists[] = {IDC_PAIR_FROM, IDC_PAIR_TO};

}  // namespace

const ListDialog currency_list_dialog = {
    currency_list,
    currency_kind,
    IDR_CURRENCY_LIST_MENU,
    quick_lists,
    IDC_CURRENCY_LIST,
    IDC_RATE,
    u"%f",
    0,
};

namespace {

INT_PTR currency_list_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    return list_dialog_message(currency_list_dialog, dialog, message, wparam, lparam);
}

INT_PTR pair_init(HWND dialog)
{
    if (!start_soft_key_dialog(dialog))
        return FALSE;
    for (UINT list : pair_lists) {
        for (int i = 0; i < currency_list.item_count; ++i)
            SendDlgItemMessageW(dialog, (int)list, LB_ADDSTRING, 0,
                                (LPARAM)currency_list.item_names[i]);
        SendDlgItemMessageW(dialog, (int)list, LB_SETCURSEL, 0, 0);
    }
    return TRUE;
}

int convert_chosen_pair(HWND dialog)
{
    LRESULT from = SendDlgItemMessageW(dialog, IDC_PAIR_FROM, LB_GETCURSEL, 0, 0);
    LRESULT to = SendDlgItemMessageW(dialog, IDC_PAIR_TO, LB_GETCURSEL, 0, 0);
    if (from < 0 || to < 0)
        return 0;
    // One currency to itself is the value itself, in both builds' orders of
    // the arithmetic (and with a rate of 0).
    if (from == to)
        return 1;
    return convert_currency((int)from, (int)to);
}

// The action key's IDOK does not convert; Back (IDCANCEL) cancels.
INT_PTR pair_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return pair_init(dialog);
    if (message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wparam)) {
    case IDM_DIALOG_OK: EndDialog(dialog, convert_chosen_pair(dialog)); return TRUE;
    case IDM_DIALOG_CANCEL:
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

int run_currency_list_dialog(HWND parent)
{
    return run_list_dialog_alone(parent, IDD_CURRENCY_LIST, currency_list_proc);
}

int run_currency_pair_dialog(HWND parent)
{
    if (currency_list.item_count < 2)
        return 0;
    return run_list_dialog_alone(parent, IDD_CURRENCY_PAIR, pair_proc);
}

void fill_currency_list_dialog(HWND dialog) { fill_list_dialog(currency_list_dialog, dialog); }
