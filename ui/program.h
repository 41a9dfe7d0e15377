// Process-wide handles of the program, assigned by the entry point and the main
// window, read wherever the program talks to its own window or folder.
#pragma once

#include "platform/winapi.h"

extern HWND main_window;        // set again on every message the main window receives
extern HINSTANCE app_instance;  // the instance WinMain was given
// The longest path the program makes into its folder, terminator included:
// longer than the phone's MAX_PATH, as the desktop systems allow (Linux's
// PATH_MAX; Windows' long paths for a program that says it takes them).
const size_t program_path_cells = 4096;
extern WCHAR program_folder[program_path_cells];  // of the running program, with its trailing '/'
