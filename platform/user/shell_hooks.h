// What the window and message core asks of the shell family (menu bars,
// popups, dialogs' key handling) and of the title strip. The shell family
// implements these in platform/shell/chrome.cpp.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/host.h"
#include "platform/types.h"

// Called with each input event before it becomes a message. Returns true when
// the shell used it: a soft key opening a menu, keys inside an open popup, the
// Back key of a menu bar that took it over (posted as WM_HOTKEY).
bool shell_filter_input(const HostInput &input);
// Presses soft key index (0 left, 1 right) of the topmost window's menu bar,
// as its key would. False when that window has no menu bar.
bool shell_press_soft_key(int index);
// Draws the title strip (window title or dialog caption of the topmost
// window), the soft-key strip and any open popup onto the composed screen.
void shell_draw_chrome(Surface &screen, HWND topmost);
