// Everything the calculator calls of the platform, in one include.
#pragma once

#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/kernel/catalogue.h"
#include "platform/kernel/config_lines.h"
#include "platform/kernel/file.h"
#include "platform/kernel/instance.h"
#include "platform/kernel/registry.h"
#include "platform/kernel/resource.h"
#include "platform/kernel/wide_string.h"
#include "platform/reset_hook.h"
#include "platform/shell/frame_tape.h"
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
