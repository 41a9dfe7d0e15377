// What a host that reads the screen out (the web page's screen-reader mirror)
// may ask of the layer about what the screen shows: the top-level windows, the
// open menu's levels and which item of each is selected, and a control's kind.
#pragma once

#include <vector>

#include "platform/types.h"

// The top-level windows, bottom first; the last visible one is on screen.
const std::vector<HWND> &top_level_windows();

// Where each open popup level lies on the screen, outermost first, and which
// item of it is selected.
struct PopupLevelView {
    HMENU menu;
    RECT rect;
    int selected;
};
int popup_level_count();
PopupLevelView popup_level(int index);

// The window is a built-in control of that class (any letter case), also
// when the calculator replaced its window procedure.
bool is_control_class(HWND window, const char16_t *class_name);
bool is_listbox(HWND window);
