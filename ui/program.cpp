// Handles shared by the entry point, the main window, the engine's posted
// commands and the menu and file helpers beside them.

#include "ui/program.h"

HWND main_window = nullptr;
HINSTANCE app_instance = nullptr;
WCHAR program_folder[program_path_cells] = {};

static void reset_program_handles()
{
    main_window = nullptr;
    app_instance = nullptr;
    program_folder[0] = 0;
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_program_handles);
