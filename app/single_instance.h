// The guard against a second running copy of the program.
#pragma once

#include "platform/winapi.h"

// S_OK with *already_running 1 when another copy runs (it was brought to the
// front), S_OK with 0 when this is the first; E_FAIL when no answer could be had.
HRESULT check_single_instance(LPCWSTR class_name, LPCWSTR window_name, int *already_running);
