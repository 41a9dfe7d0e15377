// Message boxes: modal, with an OK soft key.
#pragma once

#include "platform/types.h"

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ICONHAND 0x00000010L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONINFORMATION 0x00000040L
#define MB_APPLMODAL 0x00000000L
#define MB_SETFOREGROUND 0x00010000L

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
