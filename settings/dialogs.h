// The settings dialogs: the display font and the display precision.
#pragma once

#include "platform/winapi.h"

// The display font's size and weight; 1 when confirmed (options already changed).
int font_dialog(HWND parent);
// The display precision; 1 when confirmed (options already changed).
int precision_dialog(HWND parent);
