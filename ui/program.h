// Process-wide handles of the program, assigned by the entry point and the main
// window, read wherever the program talks to its own window or folder.
#pragma once

#include "platform/winapi.h"

extern HWND main_window;                // set again on every message the main window receives
extern HINSTANCE app_instance;          // the instance WinMain was given
extern WCHAR program_folder[MAX_PATH];  // folder of the running program, with its trailing '/'
