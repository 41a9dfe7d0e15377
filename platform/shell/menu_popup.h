// The popup menu a drop-down soft key opens above the soft-key strip, with its
// open submenus. One at a time, on the topmost window; the chrome feeds it keys
// and draws it.
#pragma once

#include "platform/shown_windows.h"
#include "platform/surface.h"
#include "platform/types.h"
#include "platform/user/shell_hooks.h"

// Opens the popup of button (0 left, 1 right) of bar. False when the button
// has no popup or the popup holds nothing to choose.
bool popup_open(HWND bar, int button);
// The bar and button whose popup is open (null / -1 when none).
HWND popup_bar();
int popup_button();
void popup_close();
// A key went down while the popup is open: moves, opens, closes or chooses.
// Choosing closes the popup and posts WM_COMMAND with the item's id to the
// bar's owner.
void popup_key(unsigned vk);
// The pointer over the screen: moving over an item selects it, a press on
// an item opens or chooses it. False when the point is on no open level.
bool popup_pointer_move(int x, int y);
bool popup_pointer_press(int x, int y);
// The bar is being destroyed: a popup of it closes.
void popup_bar_destroyed(HWND bar);
// Draws the open popup and its submenus onto the screen.
void popup_draw(Surface &screen);

// Where each open level lies (popup_level_count, popup_level): platform/shown_windows.h.
