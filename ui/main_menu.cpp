// The main menu's popups, their item texts, and the check marks of a group.

#include "ui/main_menu.h"

#include "ui/program.h"

HMENU soft_key_popup(HWND window, UINT soft_key)
{
    HWND bar = window ? SHFindMenuBar(window) : nullptr;
    return bar ? (HMENU)SendMessageW(bar, SHCMBM_GETSUBMENU, 0, (LPARAM)soft_key) : nullptr;
}

HMENU soft_key_subpopup(HWND window, UINT soft_key, int position)
{
    HMENU outer = soft_key_popup(window, soft_key);
    if (!outer)
        return nullptr;
    HMENU popup = GetSubMenu(outer, position);
    return popup ? popup : outer;
}

bool set_menu_item_text(HMENU popup, UINT id, LPCWSTR text)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_TYPE;
    info.fType = MFT_STRING;
    info.dwTypeData = (LPWSTR)text;
    return SetMenuItemInfoW(popup, id, FALSE, &info) != 0;
}

void move_check_mark(UINT soft_key, UINT old_item, UINT new_item)
{
    // before the window exists only the value is stored
    HMENU popup = soft_key_popup(main_window, soft_key);
    if (!popup)
        return;
    CheckMenuItem(popup, old_item, MF_BYCOMMAND | MF_UNCHECKED);
    CheckMenuItem(popup, new_item, MF_BYCOMMAND | MF_CHECKED);
}
