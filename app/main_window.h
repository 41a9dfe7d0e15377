// The main window: its class, creation, message routing, paint and destruction.
#pragma once

#include "platform/winapi.h"

extern const WCHAR main_window_class[];  // also the single-instance mutex name

LRESULT main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// WM_CREATE: 0, or -1 to make the creation fail.
int on_create(HWND window);
