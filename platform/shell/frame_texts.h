// Not Windows calls: the desktop window around the phone screen has a status
// line under the screen and a tooltip on each drawn key, and the program says
// what they show. On the phone there is no such frame; the calls do nothing
// a program could notice.
#pragma once

#include "platform/types.h"

// The status line: one short line of text (null or "" leaves it empty).
void set_desktop_status(const WCHAR *text);
// The tooltip of the drawn key that presses phone key vk.
void set_desktop_key_help(UINT vk, const WCHAR *text);
// What the status line adds after the name of a PC key that presses nothing
// (null or "": such a key shows nothing). The host reads it when one is pressed
// (desktop_unused_key_text, host.h).
void set_desktop_unused_key_text(const WCHAR *after_name);
