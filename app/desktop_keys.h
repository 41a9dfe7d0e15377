// The desktop's own keys beside the phone's, for the main window.
#pragma once

#include "platform/winapi.h"

// WM_KEYDOWN of a letter key (the dispatcher's row for A ... Z): Ctrl+C and
// Ctrl+V, a hex digit in Hex, the exponent marker elsewhere. Nonzero when handled.
int desktop_letter_key(UINT key, int op);
// WM_CHAR of a character typed without a phone key: nonzero when handled.
int on_desktop_char(WCHAR ch);
// 1 when TranslateMessage makes ch of key, the WM_KEYDOWN the main window had
// just before: that character is the key's, not typed a second time.
int char_comes_from_key(WCHAR ch, UINT key);
