// The icons LoadIconW hands out, for the window family to pass the main
// window's class icon on to the host.
#pragma once

#include "platform/types.h"

// The icon group behind an icon of LoadIconW; false for any other handle.
bool icon_resource(HICON icon, HMODULE *module, WORD *group_id);
