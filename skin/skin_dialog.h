// The skin chooser: the skin files of the program folder and the built-in skin.
#pragma once

#include "platform/winapi.h"

// Runs dialog 114 over parent. 1 when a choice was confirmed (skin_name is then
// already changed; the caller loads it), 0 when not, -1 when the dialog could
// not be made.
int skin_dialog(HWND parent);
