// Invalidation of the display, the keypad or the whole main window, always with
// background erase, computed from the client rectangle and the last paint's keypad_top.
#include "app/regions.h"

#include "skin/skin.h"
#include "ui/program.h"

RECT client_rect = {};

static void reset_client_rect() { client_rect = RECT{}; }
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_client_rect);

void invalidate_display_region()
{
    RECT r = client_rect;
    r.bottom = keypad_top;
    InvalidateRect(main_window, &r, TRUE);
}

void invalidate_keypad_region()
{
    RECT r = client_rect;
    r.top = keypad_top + 1;
    InvalidateRect(main_window, &r, TRUE);
}

void invalidate_whole_window()
{
    RECT r = client_rect;
    InvalidateRect(main_window, &r, TRUE);
}
