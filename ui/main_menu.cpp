// Check marks of the representation and angle-unit groups of the main menu.

#include "ui/main_menu.h"

#include "ui/program.h"

HMENU soft_key_popup(HWND window, UINT soft_key)
{
    HWND bar = window ? SHFindMenuBar(window) : nullptr;
    return bar ? (HMENU)SendMessageW(bar, SHCMBM_GETSUBMENU, 0, (LPARAM)soft_key) : nullptr;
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
