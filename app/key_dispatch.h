// The key dispatcher: digits, point and exponent without a layer, one
// operation of the skin's key map with a layer, Enter, Talk, Back, the
// hexadecimal letter cycle of the # key, and the desktop's own keys beside
// them. Every handler answers nonzero when the key was handled.
#pragma once

#include "platform/winapi.h"

// Private messages of the main window (wParam 0, lParam 0).
const UINT MSG_TAP_BEGIN = WM_APP;      // open a letter cycle and start its timer
const UINT MSG_TAP_END = WM_APP + 1;    // close the letter cycle and stop its timer
const UINT MSG_EDIT_DONE = WM_APP + 2;  // the clipboard edit has finished

const UINT_PTR tap_timer_id = 1;
const UINT tap_tick_ms = 100;          // letter-cycle timer period
const unsigned tap_timeout_ticks = 6;  // the tick after this many ends the cycle (700 ms)

extern int multi_tap_idle;        // 1: the next # in Hex starts a new letter
extern WCHAR next_hex_letter;     // what the next tap puts in the line, 'A' ... 'F'
extern unsigned multi_tap_ticks;  // ticks since the cycle opened or was last tapped
extern UINT_PTR multi_tap_timer;  // the running letter-cycle timer, 0 for none

// WM_KEYDOWN: nonzero when the key was handled (a refused key is handled too),
// 0 for a key that is not ours.
int on_key_down(UINT key);
// Nonzero for a key the phone has (keypad, navigation, action, Talk).
int is_phone_key(UINT key);
// The next # in Hex starts a new letter: every handled key but that # ends the cycle.
void end_letter_cycle();
// Runs OperationTable[op] as a layer key does: the result is formatted when
// the operation asks for it, the layer is cleared, the whole window redrawn.
// An index outside the table runs nothing.
void run_operation(int op);
// The point, as * without a layer types it (refused in Hex and Binary); the
// caller ends the letter cycle and invalidates.
void star_key();
// WM_HOTKEY: the Back key taken over from the menu bar; acts on its release.
int on_back_key(LPARAM lparam);
int on_tap_begin();
int on_tap_end();
int on_tap_timer();
