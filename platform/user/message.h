// The message queue: posting, sending, the loop, and painting.
#pragma once

#include "platform/types.h"
#include "platform/user/window.h"

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

BOOL PostMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Posted messages first (FIFO), then WM_PAINT for an invalid window, then due
// WM_TIMERs, then input from the host, waiting until the next timer is due.
// Returns 0 for WM_QUIT, 1 otherwise.
BOOL GetMessageW(MSG *msg, HWND window, UINT first, UINT last);
// The same order, but never waits: FALSE when nothing is there.
BOOL PeekMessageW(MSG *msg, HWND window, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG *msg);
LRESULT DispatchMessageW(const MSG *msg);
void PostQuitMessage(int exit_code);

BOOL InvalidateRect(HWND window, const RECT *rect, BOOL erase);  // null rect: whole client area
BOOL ValidateRect(HWND window, const RECT *rect);
BOOL GetUpdateRect(HWND window, RECT *rect, BOOL erase);
HDC BeginPaint(HWND window, PAINTSTRUCT *paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT *paint);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
