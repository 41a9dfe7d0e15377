// Keyboard input: synthesised keys, key state (the codes: virtual_keys.h).
#pragma once

#include "platform/types.h"
#include "platform/virtual_keys.h"

#define KEYEVENTF_EXTENDEDKEY 0x0001
#define KEYEVENTF_KEYUP 0x0002
#define KEYEVENTF_SILENT 0x0004

// The scan code a key message carries (lParam bits 16-23): the PC keyboard's
// Escape and Enter, told from the phone's Back and action key of the same code.
const BYTE scan_code_escape = 0x01;
const BYTE scan_code_enter = 0x1C;
inline BYTE key_scan_code(LPARAM lparam) { return (BYTE)((lparam >> 16) & 0xFF); }

// Queued behind the input already waiting; delivered to the focus window.
void keybd_event(BYTE vk, BYTE scan, DWORD flags, ULONG_PTR extra);
// High bit set while the key is down, as of the message being handled.
short GetKeyState(int vk);
