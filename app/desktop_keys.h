// The desktop's own keys beside the phone's, for the main window.
#pragma once

#include "platform/winapi.h"

// WM_KEYDOWN of a key the phone keypad does not have: 0 handled, 1 not ours.
int on_desktop_key_down(UINT key);
// WM_CHAR of a character typed without a phone key: 0 handled, 1 not ours.
int on_desktop_char(WCHAR ch);
// 1 when TranslateMessage makes ch of key, the WM_KEYDOWN the main window had
// just before: that character is the key's, not typed a second time.
int char_comes_from_key(WCHAR ch, UINT key);
