// A menu item's text as the program reads it back (GetMenuItemInfoW with
// MIIM_TYPE), for the menu and menu-bar tests.
#pragma once

#include <string>

#include "platform/winapi.h"

// "<none>" when the menu has no such item.
inline std::u16string item_text(HMENU menu, UINT item, BOOL by_position = TRUE)
{
    WCHAR buffer[64] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_TYPE;
    info.dwTypeData = buffer;
    info.cch = 64;
    if (!GetMenuItemInfoW(menu, item, by_position, &info))
        return u"<none>";
    return buffer;
}
