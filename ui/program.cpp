// Handles shared by the entry point, the main window and the engine's own
// calls to the window (menu check marks, posted commands).

#include "engine/app_globals.h"

HWND main_window = nullptr;
HINSTANCE app_instance = nullptr;
WCHAR program_folder[MAX_PATH] = {};

static void reset_app_globals()
{
    main_window = nullptr;
    app_instance = nullptr;
    program_folder[0] = 0;
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_app_globals);
