// The about box of the main menu.
#pragma once

#include "platform/winapi.h"

// The line that names the phone system the build was made for (one per build).
extern const WCHAR about_build_line[];

void show_about_box();
