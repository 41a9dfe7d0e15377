// The record behind an HMENU, shared by the menu family and the soft-key shell
// (which draws open popups and walks their items). Not seen by the calculator.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/user/menu.h"

struct MenuItem {
    UINT flags = 0;           // MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_SEPARATOR, MF_POPUP
    UINT id = 0;              // command identifier; 0 for separators
    std::u16string text;      // with '&' prefixes as written
    HMENU submenu = nullptr;  // MF_POPUP items: owned by this item
    ULONG_PTR data = 0;       // MIIM_DATA
};

struct MenuObject {
    std::vector<MenuItem> items;
};

// The live menu behind a handle, or null for an unknown or destroyed one.
MenuObject *menu_object(HMENU menu);

inline bool menu_item_is_separator(const MenuItem &item)
{
    return (item.flags & MF_SEPARATOR) != 0;
}
inline bool menu_item_is_enabled(const MenuItem &item)
{
    return (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
}
