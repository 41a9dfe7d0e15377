// What the window manager asks of the shell family (menu bars, popups,
// dialogs' key handling, the title strip): declared here, below the shell, and
// implemented by it (platform/shell/chrome.cpp, menu_popup.cpp), so that user/
// includes nothing of shell/.
#pragma once

#include "platform/host.h"
#include "platform/surface.h"
#include "platform/types.h"

// Called with each input event before it becomes a message. Returns true when
// the shell used it: a soft key opening a menu, keys inside an open popup, the
// Back key of a menu bar that took it over (posted as WM_HOTKEY), the Ctrl+C
// that copied the desktop frame's selected tape line.
bool shell_filter_input(const HostInput &input);
// Presses soft key index (0 left, 1 right) of the topmost window's menu bar,
// as its key would. False when that window has no menu bar.
bool shell_press_soft_key(int index);
// Draws the title strip (window title or dialog caption of the topmost
// window), the soft-key strip and any open popup onto the composed screen.
void shell_draw_chrome(Surface &screen, HWND topmost);
// A popup menu is open; it lies over the client area, so the screen is composed whole.
bool popup_is_open();
