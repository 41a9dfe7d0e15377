// The font dialog (111): the display font's size on a spinner that wraps round,
// and bold on a check box. Only "Ok" writes them into options.
#include "res/resource_ids.h"
#include "settings/dialogs.h"
#include "settings/options.h"
#include "ui/program_dialog.h"

namespace {

// index = font_size
const WCHAR *const font_size_names[font_size_max + 1] = {
    TRANSLATABLE(u"Очень мелкий"),   // 0
    TRANSLATABLE(u"Мелкий"),         // 1
    TRANSLATABLE(u"Нормальный"),     // 2
    TRANSLATABLE(u"Крупный"),        // 3
    TRANSLATABLE(u"Очень крупный"),  // 4
};

INT_PTR on_init(HWND dialog)
{
    if (!start_soft_key_dialog(dialog))
        return FALSE;  // no soft keys: the list stays empty
    for (const WCHAR *name : font_size_names)
        SendDlgItemMessageW(dialog, IDC_FONT_SIZE, LB_ADDSTRING, 0, (LPARAM)translated_text(name));
    SendDlgItemMessageW(dialog, IDC_FONT_SIZE, LB_SETCURSEL, (WPARAM)options.font_size, 0);
    if (options.font_bold)
        SendDlgItemMessageW(dialog, IDC_FONT_BOLD, BM_SETCHECK, BST_CHECKED, 0);
    return TRUE;
}

int take_font(HWND dialog)
{
    LRESULT size = SendDlgItemMessageW(dialog, IDC_FONT_SIZE, LB_GETCURSEL, 0, 0);
    if (size >= 0 && size <= font_size_max)
        options.font_size = (int32_t)size;
    LRESULT bold = SendDlgItemMessageW(dialog, IDC_FONT_BOLD, BM_GETCHECK, 0, 0);
    options.font_bold = bold == BST_CHECKED ? 1 : 0;
    return 1;
}

// The action key's IDOK is not "Ok" here: on the check box it ticks, elsewhere nothing.
INT_PTR font_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return on_init(dialog);
    if (message == WM_COMMAND)
        return end_soft_key_dialog(dialog, wparam, take_font, false);
    return FALSE;
}

}  // namespace

int font_dialog(HWND parent) { return (int)run_program_dialog(parent, IDD_FONT, font_dialog_proc); }
