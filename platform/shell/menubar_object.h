// The record behind a soft-key menu bar window, shared by the menu-bar family,
// the chrome that draws and drives it, and the message box that makes its own.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/shell/menubar.h"
#include "platform/types.h"

struct MenuBarButton {
    UINT command = 0;
    WORD state = TBSTATE_ENABLED;
    WORD style = TBSTYLE_AUTOSIZE;
    std::u16string text;
    HMENU popup = nullptr;  // a drop-down button's popup, within the bar's menu
};

struct MenuBarState {
    HWND owner = nullptr;                // the window the bar sends its commands to
    HMENU menu = nullptr;                // owned by the bar, destroyed with it
    std::vector<MenuBarButton> buttons;  // [0] left soft key, [1] right soft key
    std::map<UINT, WORD> key_overrides;  // virtual key -> SHMBOF_ flags in force
};

// Makes a bar for owner from buttons given directly (no menu-bar record) and
// takes over menu (may be null). Replaces a bar the owner already had.
HWND create_menu_bar(HWND owner, std::vector<MenuBarButton> buttons, HMENU menu);
// The state of a live bar, or null.
MenuBarState *menu_bar_state(HWND bar);
// The live bar of a window, or null.
HWND menu_bar_of(HWND owner);
