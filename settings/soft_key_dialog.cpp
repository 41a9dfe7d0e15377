// What the program's dialogs share: the template looked up among the program's
// resources and run modally, and the smartphone start (whole screen, soft keys).
#include "res/resource_ids.h"
#include "settings/dialogs.h"

// The module handle is null: it names the program itself, whose resources hold
// the templates and the bar (settings sits below the engine, which keeps app_instance).
INT_PTR run_program_dialog(HWND parent, UINT id, DLGPROC proc)
{
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    LPCDLGTEMPLATEW dialog = loaded ? (LPCDLGTEMPLATEW)LockResource(loaded) : nullptr;
    return DialogBoxIndirectParamW(nullptr, dialog, parent, proc, 0);  // -1 without a template
}

int start_soft_key_dialog(HWND dialog)
{
    SHINITDLGINFO init = {};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = dialog;
    init.dwFlags = SHIDIF_SIZEDLGFULLSCREEN;
    SHInitDialog(&init);

    SHMENUBARINFO bar = {};
    bar.cbSize = sizeof bar;
    bar.hwndParent = dialog;
    bar.nToolBarId = IDR_DIALOG_MENU;
    return SHCreateMenuBar(&bar) ? 1 : 0;
}
