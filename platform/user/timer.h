// Timers of a window and the clock.
#pragma once

#include "platform/types.h"

typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT period_ms, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);
void Sleep(DWORD ms);
DWORD GetTickCount();
