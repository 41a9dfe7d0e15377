// What the message queue asks of the timers, input and painting of the window
// core. Internal to the core's files (message, timer, input, paint, window).
#pragma once

#include <cstdint>

#include "platform/host_loop.h"
#include "platform/user/message.h"
#include "platform/user/timer.h"

// Timers.
// next_timer_due: host_loop.h.
// A WM_TIMER of a due timer of window (or any window when null); when remove,
// the timer's next tick is scheduled one period from now.
bool take_due_timer(HWND window, MSG *msg, bool remove);
void kill_window_timers(HWND window);
// The procedure of a live timer, so that a WM_TIMER posted by hand cannot make
// DispatchMessageW call an arbitrary address (the real system checks this too).
TIMERPROC timer_proc_of(HWND window, UINT_PTR id);

// Input.
// A message made from the input queue (host input and keybd_event), waiting
// until deadline_ms: 1 a message, 0 nothing came, -1 the shell took an input
// (it may have posted messages, so the queue is looked at again). When
// remove, the key state follows the message. Input goes to the focus window
// whatever window a loop filters on.
int take_input_message(MSG *msg, bool remove, uint64_t deadline_ms);
// The character the host's keyboard layout typed with a key's last press when
// it is not the one the key makes (a Cyrillic letter on the key A); 0 if none.
char16_t layout_char_of_key(WPARAM vk);

// Painting.
// A WM_PAINT for the first window (parents before children) with an invalid area.
bool find_paint_message(HWND window, MSG *msg);
// Invalidates the whole client area of a window and its visible children, as
// showing it needs.
void invalidate_window_tree(HWND window, bool erase);
// Invalidates rect (in window's client coordinates) of window and the visible
// children it overlaps.
void invalidate_area(HWND window, const RECT &rect, bool erase);
// Default erase (WM_ERASEBKGND): the area of the paint under way, with the class brush.
void erase_background(HWND window);

// Windows.
bool window_is_shown(HWND window);  // visible, and every ancestor visible
bool is_window_or_child(HWND ancestor, HWND window);
