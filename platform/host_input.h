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
    HostTapePick = 10,    // a click on a line of the tape beside the screen; key = its index
    HostTapeClear = 11,   // a click on the tape's "clear" control
};

struct HostInput {
    HostInputKind kind;
    unsigned key;      // virtual-key code for HostKeyDown / HostKeyUp
    char16_t ch;       // the character for HostChar; for HostKeyDown, the one the
                       // layout typed with the key when it is not the key's own
                       // (a Cyrillic letter on a letter key), else 0
    int x = 0, y = 0;  // pointer inputs: phone-screen pixels from its top-left
};

const uint64_t host_forever = UINT64_MAX;

// A rectangle of the phone screen, in its pixels.
struct HostRect {
    int x, y, w, h;
};
