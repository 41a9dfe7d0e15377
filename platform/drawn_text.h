// The texts the layer draws, for a host that gives them to the user another
// way (the web page's screen-reader mirror): the text calls tell an observer
// the host registers, and the window manager says where a surface shows.
#pragma once

#include "platform/gdi/text.h"  // the DT_ flags of a format
#include "platform/types.h"

struct DrawnText {
    const void *surface;   // the pixels drawn on; only compared, never read
    RECT area;             // that surface's pixels the text's lines take
    const char16_t *text;  // as passed to the call: '&' prefixes and line breaks in it
    int count;             // -1: null-terminated
    UINT format;           // the call's DT_ flags
};

// Called after each DrawTextW and each drawing of the layer's own text (title
// and soft-key strips, popups, controls) that drew something; null: none.
using DrawnTextObserver = void (*)(const DrawnText &drawn);
void set_drawn_text_observer(DrawnTextObserver observer);

// Where a surface's pixels lie on the phone screen: the composed screen's own
// at (0, 0), a top-level window's at that window. False for any other (a
// bitmap's, one whose window is gone).
bool surface_place_on_screen(const void *surface, int *x, int *y);
// The composed screen's own pixels: what the strips and the open popups are drawn on.
bool surface_is_screen(const void *surface);
