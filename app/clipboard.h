// The clipboard bridge: the displayed number is copied and pasted through a
// hidden edit control driven by synthesised keys; the same replacement window
// procedure turns * and # typed into a numeric edit into a point.
#pragma once

#include "platform/winapi.h"

extern HWND clipboard_edit;  // hidden child edit of the main window; null if none
extern int clipboard_busy;   // 1 from the start of a copy or paste until the edit is done
// 1 once clipboard_edit carries the replacement procedure: without it a copy
// or paste could never finish, so neither is started.
extern int clipboard_ready;

// 0 on success, or a negative failure code (E_FAIL when already subclassed).
HRESULT subclass_edit(HWND edit);
LRESULT edit_translate_proc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam);
// Presses hold, taps tap when its low byte is nonzero, releases hold.
void send_key_chord(BYTE hold, BYTE tap);

// Makes the hidden edit of the main window (on_create).
void create_clipboard_edit(HWND window);
int copy_to_clipboard();
int paste_from_clipboard();
// Takes text onto the display as a paste of it would (a line of the tape).
int paste_text(const WCHAR *text);
// MSG_EDIT_DONE: after a paste the edit's text becomes the entry line, read
// and rewritten; after a copy the number stays as it was. The display is redrawn.
int on_edit_done();
