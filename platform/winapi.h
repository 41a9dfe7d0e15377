// Everything the calculator calls of the platform, in one include.
#pragma once

#include "platform/types.h"
#include "platform/window.h"
#include "platform/message.h"
#include "platform/timer.h"
#include "platform/input.h"
#include "platform/file.h"
#include "platform/registry.h"
#include "platform/resource.h"
#include "platform/instance.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/menu.h"
#include "platform/menubar.h"
#include "platform/dialog.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/wide_string.h"

// The program's entry point, called by the host's main.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR command_line, int show);
