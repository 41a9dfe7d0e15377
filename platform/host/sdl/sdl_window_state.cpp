// What the window manager does with the window's size: whether it holds the
// window at a size of its own (full screen, maximised either way, tiled
// across the work area), its frame around the window, and asking it for a
// size. On X the request goes to the server as a client's would, and the size
// comes back as a resize if it is granted: SDL's own call takes the size for
// granted, and a window manager that keeps its size would leave SDL drawing
// for a window that is not there.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>

#include "platform/host/sdl/host_sdl.h"

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The few Xlib calls, from the library SDL loaded (the host does not link it).
struct Xlib {
    decltype(&XInternAtom) intern_atom = nullptr;
    decltype(&XGetWindowProperty) get_property = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XResizeWindow) resize = nullptr;
    decltype(&XFlush) flush = nullptr;
};

const Xlib *xlib()
{
    static Xlib x;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        if (void *lib = SDL_LoadObject("libX11.so.6")) {
            x.intern_atom =
                reinterpret_cast<decltype(x.intern_atom)>(SDL_LoadFunction(lib, "XInternAtom"));
            x.get_property = reinterpret_cast<decltype(x.get_property)>(
                SDL_LoadFunction(lib, "XGetWindowProperty"));
            x.free = reinterpret_cast<decltype(x.free)>(SDL_LoadFunction(lib, "XFree"));
            x.resize = reinterpret_cast<decltype(x.resize)>(SDL_LoadFunction(lib, "XResizeWindow"));
            x.flush = reinterpret_cast<decltype(x.flush)>(SDL_LoadFunction(lib, "XFlush"));
        }
    }
    return x.intern_atom && x.get_property && x.free && x.resize && x.flush ? &x : nullptr;
}

bool x_window(SDL_Window *w, Display **display, Window *window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    *display = info.info.x11.display;
    *window = info.info.x11.window;
    return true;
}

// _NET_WM_STATE holds full screen or a maximised direction.
bool x_state_holds_size(SDL_Window *w)
{
    const Xlib *x = xlib();
    Display *display;
    Window window;
    if (!x || !x_window(w, &display, &window))
        return false;
    Atom state = x->intern_atom(display, "_NET_WM_STATE", False);
    const Atom holding[] = {x->intern_atom(display, "_NET_WM_STATE_FULLSCREEN", False),
                            x->intern_atom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                            x->intern_atom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char *data = nullptr;
    if (x->get_property(display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                        &after, &data) != Success ||
        !data)
        return false;
    bool held = false;
    const Atom *atoms = reinterpret_cast<const Atom *>(data);
    for (unsigned long i = 0; i < count && format == 32; ++i)
        for (Atom a : holding)
            held = held || atoms[i] == a;
    x->free(data);
    return held;
}
#endif

}  // namespace

bool window_borders(SDL_Window *w, int *left, int *top, int *extra_w, int *extra_h)
{
    int t = 0, l = 0, b = 0, r = 0;
    if (!w || SDL_GetWindowBordersSize(w, &t, &l, &b, &r) != 0 || t + l + b + r == 0)
        return false;
    *left = l;
    *top = t;
    *extra_w = l + r;
    *extra_h = t + b;
    return true;
}

bool window_size_held(SDL_Window *w, int width, int height, const SDL_Rect *area)
{
    if (!w)
        return false;
    if (SDL_GetWindowFlags(w) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))
        return true;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (x_state_holds_size(w))
        return true;
#endif
    // Tiled: the window with its frame spans the work area's width or height.
    int left = 0, top = 0, extra_w = 0, extra_h = 0;
    if (!area || !window_borders(w, &left, &top, &extra_w, &extra_h))
        return false;
    const int slack = 2;  // pixels a tiling manager may leave between windows
    return std::abs(width + extra_w - area->w) <= slack ||
           std::abs(height + extra_h - area->h) <= slack;
}

void ask_window_size(SDL_Window *w, int width, int height)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    const Xlib *x = xlib();
    Display *display;
    Window window;
    if (x && x_window(w, &display, &window)) {
        x->resize(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
        x->flush(display);
        return;
    }
#endif
    SDL_SetWindowSize(w, width, height);
}
