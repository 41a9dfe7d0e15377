// What the program's dialogs share: the template looked up among the program's
// resources and run modally, the smartphone start (whole screen, soft keys),
// and the Back key taken over for erasing.
#include "ui/program_dialog.h"

#include "res/resource_ids.h"

// The module handle is null: it names the program itself, whose resources hold
// the templates and the bar.
INT_PTR run_program_dialog(HWND parent, UINT id, DLGPROC proc)
{
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    LPCDLGTEMPLATEW dialog = loaded ? (LPCDLGTEMPLATEW)LockResource(loaded) : nullptr;
    return DialogBoxIndirectParamW(nullptr, dialog, parent, proc, 0);  // -1 without a template
}

int start_soft_key_dialog(HWND dialog)
{
    return start_dialog_with_bar(dialog, IDR_DIALOG_MENU) ? 1 : 0;
}

HWND start_dialog_with_bar(HWND dialog, UINT bar_id)
{
    SHINITDLGINFO init = {};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = dialog;
    init.dwFlags = SHIDIF_SIZEDLGFULLSCREEN;
    SHInitDialog(&init);

    SHMENUBARINFO bar = {};
    bar.cbSize = sizeof bar;
    bar.hwndParent = dialog;
    bar.nToolBarId = bar_id;
    return SHCreateMenuBar(&bar) ? bar.hwndMB : nullptr;
}

void take_back_key(HWND bar)
{
    const WORD flags = SHMBOF_NODEFAULT | SHMBOF_NOTIFY;
    SendMessageW(bar, SHCMBM_OVERRIDEKEY, VK_TBACK, MAKELPARAM(flags, flags));
}

bool is_back_release(WPARAM, LPARAM lparam)
{
    return HIWORD(lparam) == VK_TBACK && (LOWORD(lparam) & MOD_KEYUP);
}

void back_erase(HWND field)
{
    DWORD start = 0, end = 0;
    SendMessageW(field, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    if (start == 0 && end == (DWORD)GetWindowTextLengthW(field))
        SendMessageW(field, EM_SETSEL, end, (LPARAM)end);
    SendMessageW(field, WM_CHAR, 8, 0);
}

int get_selected_text(HWND list, WCHAR *text, size_t cells)
{
    LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (index < 0)
        return 0;
    LRESULT length = SendMessageW(list, LB_GETTEXTLEN, (WPARAM)index, 0);
    if (length < 0 || (size_t)length >= cells)
        return 0;
    return SendMessageW(list, LB_GETTEXT, (WPARAM)index, (LPARAM)text) == length;
}

INT_PTR end_soft_key_dialog(HWND dialog, WPARAM command, int (*take)(HWND dialog),
                            bool action_key_confirms)
{
    switch (LOWORD(command)) {
    case IDOK:
        if (!action_key_confirms)
            return FALSE;
        [[fallthrough]];
    case IDM_DIALOG_OK: EndDialog(dialog, take(dialog)); return TRUE;
    case IDM_DIALOG_CANCEL:
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;
    }
}
