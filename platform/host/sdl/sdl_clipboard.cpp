// The system clipboard: the X11 CLIPBOARD selection, through SDL. While this
// program owns the selection, SDL answers other programs' requests from its
// event loop, which runs whenever the program waits for input.
//
// Reading another program's selection is done here on X: SDL 2 gives up on a
// selection sent in pieces (the INCR transfer, which xclip and most programs
// use from a few hundred kilobytes on) and returns "" as if it were empty.
// The transfer runs on a connection of its own, so that SDL's event loop never
// takes its events, and ends after a few seconds without news from the owner.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/host/host_functions.h"
#include "platform/host/sdl/host_sdl.h"

#if defined(SDL_VIDEO_DRIVER_X11) && defined(CALC_X11_CLIPBOARD)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace {

const int owner_wait_ms = 3000;  // for the owner's next answer or piece

struct SdlX11 {
    Display *display = nullptr;
};

SdlX11 sdl_x11()
{
    SdlX11 out;
    SDL_Window *w = host_window();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (w && SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11) {
        out.display = info.info.x11.display;
    }
    return out;
}

// The window SDL made the selection's owner when this program last copied: the
// selection is the program's own while that window owns it.
Window own_owner = None;

Atom clipboard_atom(Display *d) { return XInternAtom(d, "CLIPBOARD", False); }

// The connection and window that receive selections, made at the first paste.
struct Receiver {
    Display *display = nullptr;
    Window window = 0;
    Atom clipboard, utf8, incr, property;
};
Receiver receiver;

bool open_receiver(Display *sdl_display)
{
    if (receiver.display)
        return true;
    Display *d = XOpenDisplay(XDisplayString(sdl_display));
    if (!d)
        return false;
    receiver.display = d;
    receiver.window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, receiver.window, PropertyChangeMask);
    receiver.clipboard = clipboard_atom(d);
    receiver.utf8 = XInternAtom(d, "UTF8_STRING", False);
    receiver.incr = XInternAtom(d, "INCR", False);
    receiver.property = XInternAtom(d, "CALCULATOR_PASTE", False);
    return true;
}

// The next event of our window that matches, waiting up to owner_wait_ms.
bool wait_event(int type, XEvent *event)
{
    Display *d = receiver.display;
    Uint32 deadline = SDL_GetTicks() + owner_wait_ms;
    for (;;) {
        while (XPending(d)) {
            XNextEvent(d, event);
            if (event->type == type && event->xany.window == receiver.window)
                return true;
        }
        int left = static_cast<int>(deadline - SDL_GetTicks());
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, left);
    }
}

// Appends the property's bytes to text and deletes it (which asks an INCR
// owner for the next piece). type gets its type; false when unreadable.
bool take_property(std::string *text, Atom *type)
{
    Display *d = receiver.display;
    long offset = 0;
    for (;;) {
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(d, receiver.window, receiver.property, offset, 1 << 20, False,
                               AnyPropertyType, type, &format, &items, &after, &data) != Success)
            return false;
        size_t bytes = items * static_cast<size_t>(format / 8);
        if (data && *type != receiver.incr)
            text->append(reinterpret_cast<const char *>(data), bytes);
        if (data)
            XFree(data);
        offset += static_cast<long>(bytes / 4);
        if (after == 0)
            break;
    }
    XDeleteProperty(d, receiver.window, receiver.property);
    XFlush(d);
    return true;
}

// The pieces of an INCR transfer, each a new value of the property, until an empty one.
bool take_pieces(std::string *text)
{
    for (;;) {
        XEvent e;
        do {
            if (!wait_event(PropertyNotify, &e))
                return false;
        } while (e.xproperty.atom != receiver.property || e.xproperty.state != PropertyNewValue);
        size_t before = text->size();
        Atom type = None;
        if (!take_property(text, &type))
            return false;
        if (text->size() == before)
            return true;  // the empty piece ends it
    }
}

// Another program's selection as UTF-8; false when it has none or does not answer.
bool read_selection(Display *sdl_display, std::string *text)
{
    if (!open_receiver(sdl_display))
        return false;
    Display *d = receiver.display;
    XConvertSelection(d, receiver.clipboard, receiver.utf8, receiver.property, receiver.window,
                      CurrentTime);
    XFlush(d);
    XEvent e;
    do {
        if (!wait_event(SelectionNotify, &e))
            return false;
    } while (e.xselection.selection != receiver.clipboard);
    if (e.xselection.property == None)
        return false;  // no text in it
    text->clear();
    Atom type = None;
    if (!take_property(text, &type))
        return false;
    if (type == receiver.incr)
        return take_pieces(text);
    return true;
}

}  // namespace
#endif

bool host_clipboard_set(const std::string &text)
{
    if (SDL_SetClipboardText(text.c_str()) != 0)
        return false;
#if defined(SDL_VIDEO_DRIVER_X11) && defined(CALC_X11_CLIPBOARD)
    SdlX11 x = sdl_x11();
    if (x.display)
        own_owner = XGetSelectionOwner(x.display, clipboard_atom(x.display));
#endif
    return true;
}

bool host_clipboard_get(std::string *text)
{
#if defined(SDL_VIDEO_DRIVER_X11) && defined(CALC_X11_CLIPBOARD)
    SdlX11 x = sdl_x11();
    if (x.display) {
        Window owner = XGetSelectionOwner(x.display, clipboard_atom(x.display));
        if (owner == None)
            return false;
        if (owner != own_owner)  // SDL keeps what this program copied itself
            return read_selection(x.display, text) && !text->empty();
    }
#endif
    if (!SDL_HasClipboardText())
        return false;
    char *got = SDL_GetClipboardText();  // "" when the owner does not answer
    if (!got)
        return false;
    *text = got;
    SDL_free(got);
    return !text->empty();
}
