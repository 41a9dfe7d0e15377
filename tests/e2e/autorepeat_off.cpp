// Turns the X server's key auto-repeat off, so that a script can hold a key
// down for as long as it looks at the window: e2e_autorepeat_off
#include <X11/Xlib.h>

#include <cstdio>

int main()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    XAutoRepeatOff(display);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
