// What the built-in controls share and tell each other: notifications to the
// parent, and the link between an up-down control and its list-box buddy
// (together the smartphone's spinner).
#pragma once

#include "platform/shown_windows.h"
#include "platform/types.h"

// The control's parent receives WM_COMMAND (id, code) with the control's handle.
void notify_parent(HWND control, WORD code);

// What every built-in control answers alike: a new text, font or enabled
// state is redrawn, WM_SETFONT keeps the font, and the background is left to
// the control's own paint. Anything else goes to DefWindowProcW.
LRESULT control_default_proc(HWND control, UINT message, WPARAM wparam, LPARAM lparam);

// is_control_class and is_listbox: platform/shown_windows.h.

// The dialog window class, built in like the controls.
extern const char16_t dialog_class_name[];
LRESULT dialog_window_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Dialog codes (WM_GETDLGCODE): which keys a control keeps from the dialog.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// The up-down control that drives a list box (null: none). Set by the up-down
// when it takes the list box as its buddy.
void listbox_set_updown(HWND list, HWND updown);
HWND listbox_updown(HWND list);
// A step made by the user: moves the selection by step items, wrapping round
// or stopping at the ends; sends LBN_SELCHANGE when it moved. True when it moved.
bool listbox_step(HWND list, int step, bool wrap);

// An arrow key that reached the up-down's buddy. True when the up-down used it.
bool updown_arrow_key(HWND updown, UINT vk);
// A step of the arrows (a click, the wheel): -1 towards the start (left or
// up), 1 towards the end, wrapping as the style says. True when it stepped.
bool updown_step(HWND updown, int step);
// The list box's selection changed: the arrows may need greying.
void updown_buddy_changed(HWND updown);
