// Moving a check mark within a group of the main menu.
#pragma once

#include "platform/winapi.h"

// In the popup of soft key soft_key of the main window's menu bar, unchecks
// old_item and checks new_item. Without a menu bar nothing happens.
void move_check_mark(UINT soft_key, UINT old_item, UINT new_item);
