// Keyboard input: synthesised keys, key state (the codes: virtual_keys.h).
#pragma once

#include "platform/types.h"
#include "platform/virtual_keys.h"

#define KEYEVENTF_EXTENDEDKEY 0x0001
#define KEYEVENTF_KEYUP 0x0002
#define KEYEVENTF_SILENT 0x0004

// Queued behind the input already waiting; delivered to the focus window.
void keybd_event(BYTE vk, BYTE scan, DWORD flags, ULONG_PTR extra);
// High bit set while the key is down, as of the message being handled.
short GetKeyState(int vk);
