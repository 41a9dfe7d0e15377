// The precision dialog (113): the display's decimals, 1 to 12, on a spinner
// that stops at both ends. Only "Ok" writes the choice into options.
#include "res/resource_ids.h"
#include "settings/dialogs.h"
#include "settings/options.h"
#include "ui/program_dialog.h"

namespace {

// The list holds "1" ... "12": index = precision - 1.
INT_PTR on_init(HWND dialog)
{
    if (!start_soft_key_dialog(dialog))
        return FALSE;  // no soft keys: the list stays empty
    for (int32_t p = precision_min; p <= precision_max; ++p) {
        WCHAR text[4];
        wsprintfW(text, u"%d", (int)p);
        SendDlgItemMessageW(dialog, IDC_PRECISION, LB_ADDSTRING, 0, (LPARAM)text);
    }
    SendDlgItemMessageW(dialog, IDC_PRECISION, LB_SETCURSEL,
                        (WPARAM)(options.precision - precision_min), 0);
    return TRUE;
}

int take_precision(HWND dialog)
{
    LRESULT index = SendDlgItemMessageW(dialog, IDC_PRECISION, LB_GETCURSEL, 0, 0);
    if (index >= 0 && index <= precision_max - precision_min)
        options.precision = (int32_t)index + precision_min;
    return 1;
}

// As in the font dialog, the action key's IDOK does not confirm.
INT_PTR precision_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return on_init(dialog);
    if (message == WM_COMMAND)
        return end_soft_key_dialog(dialog, wparam, take_precision, false);
    return FALSE;
}

}  // namespace

int precision_dialog(HWND parent)
{
    return (int)run_program_dialog(parent, IDD_PRECISION, precision_dialog_proc);
}
