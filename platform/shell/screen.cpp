// The composed phone screen: the topmost visible top-level window's surface at
// its place, then the shell's chrome (title strip, soft keys, open popups) over
// it; handed to the host only when something changed.
#include <algorithm>
#include <cstring>

#include "platform/host.h"
#include "platform/reset_hook.h"
#include "platform/shell/screen.h"
#include "platform/user/message_loop.h"
#include "platform/user/shell_hooks.h"
#include "platform/user/window_object.h"

namespace {

const uint32_t backdrop = 0x00FFFFFF;  // what shows where no window is

Surface screen;
bool changed = true;

void blit(const Surface &from, int x, int y)
{
    int x0 = std::max(x, 0), x1 = std::min(x + from.width, screen.width);
    int y0 = std::max(y, 0), y1 = std::min(y + from.height, screen.height);
    if (x0 >= x1)
        return;
    for (int row = y0; row < y1; row++)
        std::memcpy(screen.row(row) + x0, from.row(row - y) + (x0 - x),
                    static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
}

}  // namespace

void screen_changed() { changed = true; }

void present_screen_if_changed()
{
    if (!changed)
        return;
    if (screen.width != screen_width || screen.height != screen_height)
        screen.resize(screen_width, screen_height, backdrop);
    else
        std::fill(screen.pixels.begin(), screen.pixels.end(), backdrop);
    HWND top = topmost_window();
    if (WindowObject *w = window_object(top); w && w->surface)
        blit(*w->surface, w->rect.left, w->rect.top);
    shell_draw_chrome(screen, top);
    changed = false;  // after the chrome, which may mark the screen while it draws
    host().present(screen.pixels.data(), screen.width, screen.height);
}

static void reset_screen()
{
    screen = Surface{};
    changed = true;
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_screen);
