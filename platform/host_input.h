// What crosses the host seam besides the record itself: the inputs a host
// hands the layer and the rectangles of a frame. Free of the layer's types, so
// a host file that sees the real system's headers can include it too.
#pragma once

#include <cstdint>

enum HostInputKind {
    HostKeyDown = 1,      // a key went down (auto-repeat sends more downs); key = virtual-key code
    HostKeyUp = 2,        // a key went up; key = virtual-key code
    HostChar = 3,         // a character typed without a key of the keypad table (any layout); ch
    HostClose = 4,        // the user asked to close the window (window manager's close button)
    HostRaise = 5,        // another start of the program asked this one to come to the front
    HostPointerMove = 6,  // the mouse moved over the phone screen; x, y
    HostPointerDown = 7,  // the left button went down on the phone screen; x, y
    HostPointerUp = 8,    // the left button went up (anywhere); x, y
    HostHide = 9,         // the window went out of sight and may be ended without asking
    HostPointerWheel = 10,  // the wheel turned over the phone screen; x, y; key = notches, up > 0
    HostEnd = 11,           // the session ends (a termination signal, the display gone): close now,
                            // with nobody left to answer a message box
    HostTapePick = 12,      // a click on a line of the tape beside the screen; key = its index
    HostTapeClear = 13,     // a click on the tape's "clear" control
};

struct HostInput {
    HostInputKind kind;
    unsigned key;      // virtual-key code for HostKeyDown / HostKeyUp
    char16_t ch;       // the character for HostChar; for HostKeyDown, the one the
                       // layout typed with the key when it is not the key's own
                       // (a Cyrillic letter on a letter key), else 0
    int x = 0, y = 0;  // pointer inputs: phone-screen pixels from its top-left
    // The PC key's scan code, for the keys whose code the phone shares but whose
    // meaning differs on a desktop; 0 for every other key and for the phone's
    // own. A host may send it in bits 8-15 of key instead (host_key_escape):
    // the layer moves it here before it reads the input.
    unsigned scan = 0;
};

const unsigned host_scan_escape = 0x01;
const unsigned host_scan_enter = 0x1C;
// The PC's Escape (the phone's Back code) and Enter (the action key's), told
// apart from the phone's keys by their scan codes.
const unsigned host_key_escape = host_scan_escape << 8 | 0x1B;
const unsigned host_key_enter = host_scan_enter << 8 | 0x0D;

const uint64_t host_forever = UINT64_MAX;

// A rectangle of the phone screen, in its pixels.
struct HostRect {
    int x, y, w, h;
};
