// Check marks of the representation and angle-unit groups of the main menu.

#include "engine/check_marks.h"

#include "engine/app_globals.h"

void move_check_mark(UINT soft_key, UINT old_item, UINT new_item)
{
    if (!main_window)
        return;  // before the window exists only the value is stored
    HWND bar = SHFindMenuBar(main_window);
    if (!bar)
        return;
    HMENU popup = (HMENU)SendMessageW(bar, SHCMBM_GETSUBMENU, 0, (LPARAM)soft_key);
    if (!popup)
        return;
    CheckMenuItem(popup, old_item, MF_BYCOMMAND | MF_UNCHECKED);
    CheckMenuItem(popup, new_item, MF_BYCOMMAND | MF_CHECKED);
}
