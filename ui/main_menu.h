// The main menu's popups: finding them, renaming their items, and moving a
// check mark within a group of one.
#pragma once

#include "platform/winapi.h"

// The popup that soft key soft_key of window's menu bar opens; null without a
// bar or such a popup.
HMENU soft_key_popup(HWND window, UINT soft_key);
// The popup at position within the popup of soft key soft_key; that popup
// itself when it holds none there, null without it.
HMENU soft_key_subpopup(HWND window, UINT soft_key, int position);
// The item of command id in popup shows text; false when there is no such item.
bool set_menu_item_text(HMENU popup, UINT id, LPCWSTR text);
// In the popup of soft key soft_key of the main window's menu bar, unchecks
// old_item and checks new_item. Without a menu bar nothing happens.
void move_check_mark(UINT soft_key, UINT old_item, UINT new_item);
