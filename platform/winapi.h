// Everything the calculator calls of the platform, in one include.
#pragma once

#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/kernel/file.h"
#include "platform/kernel/instance.h"
#include "platform/kernel/registry.h"
#include "platform/kernel/resource.h"
#include "platform/kernel/wide_string.h"
#include "platform/shell/frame_texts.h"
#include "platform/shell/menubar.h"
#include "platform/shell/msgbox.h"
#include "platform/types.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/message.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

// The program's entry point, called by the host's main.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR command_line, int show);

// Not a Windows call: tests and the key-script driver run WinMain many times in
// one process. Each module of the program adds the hook that puts its globals
// back to their first values, and the layer's reset runs them all. Returns 1, so
// a module adds its hook from a static initialiser:
//     [[maybe_unused]] const int reset_added = add_reset_hook(reset_calc_state);
int add_reset_hook(void (*hook)());
