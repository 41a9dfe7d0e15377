// The PC keyboard's table, one for every host: which PC key or typed character
// presses which phone key, or which of the desktop's own keys. The SDL and
// Win32 hosts and the headless driver's text= read it through pc_keys.h; the
// web build turns it into the page's pc_keys.js (web/make_key_table.mjs), so
// keep it plain rows, one a line, each value a number, a 'c' character, a
// "string" or a name of a KEY_CODE row. Included with the four row macros
// defined; no include guard.
//
// What the keys then do is the program's: app/key_dispatch.cpp for the keys,
// app/desktop_keys.cpp for the characters that come as text (. , ^ & | ~ !, the
// letters) and for Ctrl+C / Ctrl+V.
// clang-format off

// The codes a row can press: the phone's keys (as the layer names them,
// VK_TSOFT1 ...) and the desktop's own. Digits and letters press their ASCII code.
//        name           code
KEY_CODE( key_soft1,     0x70)   // left soft key
KEY_CODE( key_soft2,     0x71)   // right soft key
KEY_CODE( key_talk,      0x72)
KEY_CODE( key_star,      0x77)
KEY_CODE( key_pound,     0x78)
KEY_CODE( key_action,    0x0D)   // Enter
KEY_CODE( key_back,      0x1B)
// The PC's Escape and Enter press the phone's Back and action key, with their
// scan code in the second byte (host_input.h): a dialog tells them apart.
KEY_CODE( key_escape,    0x011B) // Back in the main window, "Отмена" in a dialog
KEY_CODE( key_enter,     0x1C0D) // the action key, and "Ok" where that does nothing
KEY_CODE( key_tab,       0x09)   // a dialog's next control, with Shift the one before
KEY_CODE( key_left,      0x25)
KEY_CODE( key_up,        0x26)
KEY_CODE( key_right,     0x27)
KEY_CODE( key_down,      0x28)
KEY_CODE( key_shift,     0x10)
KEY_CODE( key_control,   0x11)
KEY_CODE( key_home,      0x24)   // the edit control's caret keys
KEY_CODE( key_end,       0x23)
KEY_CODE( key_delete,    0x2E)   // also the desktop's clear key
KEY_CODE( key_multiply,  0x6A)   // the desktop's operator keys
KEY_CODE( key_add,       0x6B)
KEY_CODE( key_subtract,  0x6D)
KEY_CODE( key_divide,    0x6F)

// PC keys that press the same key in every layout, by their place on the
// keyboard: its name in the browser (KeyboardEvent.code), its USB usage (SDL's
// scancode), its Windows virtual-key code (0: none of its own).
//         place              USB usage  Windows VK  key
PLACE_KEY( "Numpad0",         0x62,      0x60,       '0')
PLACE_KEY( "Numpad1",         0x59,      0x61,       '1')
PLACE_KEY( "Numpad2",         0x5A,      0x62,       '2')
PLACE_KEY( "Numpad3",         0x5B,      0x63,       '3')
PLACE_KEY( "Numpad4",         0x5C,      0x64,       '4')
PLACE_KEY( "Numpad5",         0x5D,      0x65,       '5')
PLACE_KEY( "Numpad6",         0x5E,      0x66,       '6')
PLACE_KEY( "Numpad7",         0x5F,      0x67,       '7')
PLACE_KEY( "Numpad8",         0x60,      0x68,       '8')
PLACE_KEY( "Numpad9",         0x61,      0x69,       '9')
PLACE_KEY( "F8",              0x41,      0x77,       key_star)
PLACE_KEY( "F9",              0x42,      0x78,       key_pound)
PLACE_KEY( "NumpadMultiply",  0x55,      0x6A,       key_multiply)
PLACE_KEY( "NumpadDivide",    0x54,      0x6F,       key_divide)
PLACE_KEY( "NumpadAdd",       0x57,      0x6B,       key_add)
PLACE_KEY( "NumpadSubtract",  0x56,      0x6D,       key_subtract)
PLACE_KEY( "NumpadEqual",     0x67,      0,          key_action)
PLACE_KEY( "ArrowLeft",       0x50,      0x25,       key_left)
PLACE_KEY( "ArrowUp",         0x52,      0x26,       key_up)
PLACE_KEY( "ArrowRight",      0x4F,      0x27,       key_right)
PLACE_KEY( "ArrowDown",       0x51,      0x28,       key_down)
PLACE_KEY( "Enter",           0x28,      0x0D,       key_enter)
PLACE_KEY( "NumpadEnter",     0x58,      0x0D,       key_enter)
PLACE_KEY( "Backspace",       0x2A,      0x08,       key_back)
PLACE_KEY( "Escape",          0x29,      0x1B,       key_escape)
// No browser name: the page leaves Tab to the browser, to move between its controls.
PLACE_KEY( "",                0x2B,      0x09,       key_tab)
PLACE_KEY( "F3",              0x3C,      0x72,       key_talk)
PLACE_KEY( "F1",              0x3A,      0x70,       key_soft1)
PLACE_KEY( "F2",              0x3B,      0x71,       key_soft2)
PLACE_KEY( "ShiftLeft",       0xE1,      0x10,       key_shift)
PLACE_KEY( "ShiftRight",      0xE5,      0x10,       key_shift)
PLACE_KEY( "ControlLeft",     0xE0,      0x11,       key_control)
PLACE_KEY( "ControlRight",    0xE4,      0x11,       key_control)
PLACE_KEY( "Home",            0x4A,      0x24,       key_home)
PLACE_KEY( "End",             0x4D,      0x23,       key_end)
PLACE_KEY( "Delete",          0x4C,      0x2E,       key_delete)

// Characters that press a key wherever the layout puts them; any other
// character (the point, ^, a letter, Cyrillic) goes to the program as itself.
//        character  key
CHAR_KEY( '0',       '0')
CHAR_KEY( '1',       '1')
CHAR_KEY( '2',       '2')
CHAR_KEY( '3',       '3')
CHAR_KEY( '4',       '4')
CHAR_KEY( '5',       '5')
CHAR_KEY( '6',       '6')
CHAR_KEY( '7',       '7')
CHAR_KEY( '8',       '8')
CHAR_KEY( '9',       '9')
CHAR_KEY( '#',       key_pound)
CHAR_KEY( '=',       key_action)
CHAR_KEY( '+',       key_add)
CHAR_KEY( '-',       key_subtract)
CHAR_KEY( '*',       key_multiply)
CHAR_KEY( '/',       key_divide)

// A key that types a character outside ASCII (a Cyrillic layout) counts as
// what it types on a US keyboard, as desktop programs take shortcuts: a letter
// key as its Latin letter (KeyA ... KeyZ, USB usages 0x04 ... 0x1D, Windows
// codes 'A' ... 'Z'), and the keys below; the character still types in a text field.
//         place      USB usage  Windows VK  US character  with Shift
LATIN_KEY( "Digit3",  0x20,      0x33,       '3',          '#')

// clang-format on
