// Handles shared by the entry point, the main window and the engine's own
// calls to the window (menu check marks, posted commands).

#include "engine/app_globals.h"

HWND main_window = nullptr;
HINSTANCE app_instance = nullptr;
WCHAR program_folder[MAX_PATH] = {};
