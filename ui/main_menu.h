// The main menu's popups, and moving a check mark within a group of one.
#pragma once

#include "platform/winapi.h"

// The popup that soft key soft_key of window's menu bar opens; null without a
// bar or such a popup.
HMENU soft_key_popup(HWND window, UINT soft_key);
// In the popup of soft key soft_key of the main window's menu bar, unchecks
// old_item and checks new_item. Without a menu bar nothing happens.
void move_check_mark(UINT soft_key, UINT old_item, UINT new_item);
