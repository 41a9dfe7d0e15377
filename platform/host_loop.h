// The message loop driven from outside, for a host that runs it itself between
// its own steps (the headless host's tests and its virtual clock).
#pragma once

#include <cstdint>

#include "platform/types.h"

// The earliest due time of any timer of window (any window when null), or host_forever.
uint64_t next_timer_due(HWND window = nullptr);
// Dispatches everything that is there now, without waiting and without the
// clock moving; then presents the screen if it changed. False when WM_QUIT
// was taken (it is not posted again; quit_requested() tells).
bool pump_until_idle();
// A WM_QUIT was taken by pump_until_idle; its exit code.
bool quit_requested(int *exit_code);
