// Input from the desktop: SDL events become the host's key, character, close
// and raise inputs. Waiting blocks in SDL until an event or the deadline, so an
// idle program uses no CPU. Events are taken off SDL's queue as SDL makes them,
// into one of ours that grows as needed: SDL's holds 65,535 and drops the rest
// without a word, which a burst of some 13,000 typed keys fills.
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <climits>
#include <map>

#include "platform/host.h"
#include "platform/host/desktop/pc_keys.h"
#include "platform/host/sdl/host_sdl.h"
#include "platform/kept_queue.h"
#include "platform/recycler.h"
#include "platform/screen_geometry.h"
#include "platform/utf.h"

namespace {

KeptQueue<HostInput> pending;                 // inputs made from events, not yet taken
KeptQueue<SDL_Event> arrived;                 // events SDL made, not yet made inputs
SDL_threadID event_thread = 0;                // the thread that reads the window's events
Uint32 wake_event = static_cast<Uint32>(-1);  // left in SDL's queue to end its wait
bool wake_queued = false;
Uint32 x_event = static_cast<Uint32>(-1);  // what we need of an X event: type, key code, window
// a PC key that is down -> the key code it sent; its nodes recycled, one per press
std::map<SDL_Scancode, unsigned, std::less<SDL_Scancode>,
         RecyclingAllocator<std::pair<const SDL_Scancode, unsigned>>>
    held_keys;
Uint32 raise_event = static_cast<Uint32>(-1);  // posted by the instance server's thread
std::map<unsigned, SDL_Scancode>
    x_key_scancodes;              // an X key code -> the scancode SDL gave its press
unsigned pending_press_code = 0;  // the X key code of the press SDL reports next

void push(HostInputKind kind, unsigned key, char16_t ch = 0)
{
    pending.push_back(HostInput{kind, key, ch});
}

void push_chars(const std::u16string &text)
{
    for (char16_t unit : text)  // beyond U+FFFF: two units, as WM_CHAR carries them
        push(HostChar, 0, unit);
}

bool is_modifier_key(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK: return true;
    default: return false;
    }
}

void show_pressed(unsigned vk, bool pressed)
{
    if (keypad_set_pressed(vk, pressed))
        refresh_key(vk);
}

void key_down(SDL_Scancode scancode, unsigned vk, char16_t typed = 0)
{
    push(HostKeyDown, vk, typed);  // an auto-repeat sends another down
    if (held_keys.emplace(scancode, vk).second)
        show_pressed(vk, true);
}

// The text SDL made of the key press just taken, if it is next in the queue
// (SDL queues a key press and its text together).
std::string text_of_key_press()
{
    if (arrived.empty() || arrived.front().type != SDL_TEXTINPUT)
        return std::string();
    std::string text = arrived.front().text.text;
    arrived.pop_front();
    return text;
}

void on_key_down(const SDL_KeyboardEvent &k)
{
    if (pending_press_code) {  // the X event of this press came just before it
        x_key_scancodes[pending_press_code] = k.keysym.scancode;
        pending_press_code = 0;
    }
    const std::u16string text = wide_from_utf8(text_of_key_press());
    forget_unused_key();
    if (k.keysym.sym == SDLK_F12) {  // the frame's own key: the tape shown or hidden
        if (!k.repeat)
            toggle_tape();
        return;
    }
    if (unsigned vk = pc_key_at_usage(k.keysym.scancode)) {
        key_down(k.keysym.scancode, vk);  // its text ("5" of keypad 5) is the key's own
        return;
    }
    // The digit row, '*' and '#' wherever the layout puts them, a letter as its
    // key code, a Cyrillic letter as the Latin key at its place: the key of the
    // character typed, and no character besides, so nothing arrives twice. Any
    // other character (Caps Lock, AltGr, the point) goes as itself alone.
    bool shift = (k.keysym.mod & KMOD_SHIFT) != 0;
    bool alt = (k.keysym.mod & (KMOD_ALT | KMOD_MODE)) != 0;  // AltGr is MODE or right Alt
    bool control = (k.keysym.mod & KMOD_CTRL) != 0 && !alt;
    char32_t latin = latin_char_of_key(k.keysym.sym, k.keysym.scancode, shift);
    PcKeyPress press = pc_key_of_typing(latin, text, control, alt);
    if (press.key) {
        key_down(k.keysym.scancode, press.key, press.typed);
        return;
    }
    // A key that means nothing here (F5, Tab, Insert) still gets a sign; a
    // modifier alone (AltGr, Super) is none of that.
    if (text.empty() && !k.repeat && !is_modifier_key(k.keysym.sym))
        show_unused_key(SDL_GetKeyName(k.keysym.sym));
    push_chars(text);
}

void on_key_up(const SDL_KeyboardEvent &k)
{
    auto it = held_keys.find(k.keysym.scancode);
    if (it == held_keys.end())
        return;
    unsigned vk = it->second;
    held_keys.erase(it);
    push(HostKeyUp, vk);
    show_pressed(vk, false);
}

#if defined(SDL_VIDEO_DRIVER_X11)
// The window destroyed by another client (xdotool windowclose, any
// XDestroyWindow): the program closes as its close button makes it, saving its
// settings. What SDL still does with the window fails with BadWindow or
// BadDrawable, which Xlib's default handler would end the process for.
int (*previous_x_error)(Display *, XErrorEvent *) = nullptr;
bool x_window_gone = false;

unsigned long our_x_window()
{
    SDL_Window *w = host_window();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

void x_window_went_away()
{
    if (x_window_gone)
        return;
    x_window_gone = true;
    push(HostClose, 0);
}

int on_x_error(Display *display, XErrorEvent *error)
{
    // once it is gone, whatever still touches it fails (SDL's own clean-up too)
    if (x_window_gone || (error->resourceid && error->resourceid == our_x_window() &&
                          (error->error_code == BadWindow || error->error_code == BadDrawable))) {
        x_window_went_away();
        return 0;
    }
    return previous_x_error ? previous_x_error(display, error) : 0;
}

}  // namespace

// Before SDL_Init: SDL keeps the handler it finds, passes it the errors it does
// not want, and puts it back before closing the display, whose last errors
// (the destroyed window's) then come to it too. The library is the one SDL loads.
void catch_x_errors()
{
    using SetHandler = int (*(*)(int (*)(Display *, XErrorEvent *)))(Display *, XErrorEvent *);
    void *x11 = SDL_LoadObject("libX11.so.6");
    auto set =
        x11 ? reinterpret_cast<SetHandler>(SDL_LoadFunction(x11, "XSetErrorHandler")) : nullptr;
    if (set)
        previous_x_error = set(on_x_error);
    catch_lost_display(x11);
}

namespace {

// SDL on X takes a release followed soon by a press of the same key for an
// auto-repeat and drops the release, so typing at machine speed would merge
// presses (Back acts on its release). The X server reports held keys without
// releases (detectable auto-repeat), so every release it sends is real: one
// that SDL drops is given here, in its place among the other keys.
void on_window_system_event(const SDL_UserEvent &x)
{
    const unsigned keycode = static_cast<unsigned>(reinterpret_cast<uintptr_t>(x.data1));
    if (x.code == DestroyNotify && reinterpret_cast<uintptr_t>(x.data2) == our_x_window()) {
        x_window_went_away();
        return;
    }
    if (x.code == KeyPress) {
        pending_press_code = keycode;
        return;
    }
    if (x.code != KeyRelease)
        return;
    // SDL queues a release it keeps right behind this event
    if (!arrived.empty() && arrived.front().type == SDL_KEYUP)
        return;
    auto code = x_key_scancodes.find(keycode);
    if (code == x_key_scancodes.end())
        return;
    SDL_KeyboardEvent dropped{};
    dropped.keysym.scancode = code->second;
    on_key_up(dropped);
}

#endif

// Text that came without a key press (an input method, a compose sequence).
void on_text(const char *utf8)
{
    const std::u16string text = wide_from_utf8(utf8);
    if (unsigned vk = text.size() == 1 ? pc_key_of_char(text[0]) : 0) {
        push(HostKeyDown, vk);
        push(HostKeyUp, vk);
        return;
    }
    push_chars(text);
}

void on_window_event(const SDL_WindowEvent &w)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_EXPOSED: refresh_window(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: window_resized(w.data1, w.data2); break;
    case SDL_WINDOWEVENT_LEAVE: on_mouse_left(); break;
    case SDL_WINDOWEVENT_CLOSE: push(HostClose, 0); break;
    default: break;
    }
}

void translate(const SDL_Event &e)
{
    if (e.type == raise_event) {
        push(HostRaise, 0);
        return;
    }
    switch (e.type) {
    case SDL_KEYDOWN: on_key_down(e.key); break;
    case SDL_KEYUP: on_key_up(e.key); break;
    case SDL_TEXTINPUT: on_text(e.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: on_mouse_button(e.button); break;
    case SDL_MOUSEMOTION: on_mouse_motion(e.motion); break;
    case SDL_MOUSEWHEEL: on_mouse_wheel(e.wheel); break;
    case SDL_WINDOWEVENT: on_window_event(e.window); break;
    case SDL_QUIT: push(HostEnd, 0); break;  // a termination signal, the display lost
    default:
#if defined(SDL_VIDEO_DRIVER_X11)
        if (e.type == x_event)
            on_window_system_event(e.user);
#endif
        break;
    }
}

// SDL's event filter: every event of the window's thread goes into our queue
// and leaves SDL's, where only a wake-up stays to end SDL's wait. An X event
// is kept as the little we read of it (SDL's copy points at its own buffer).
int take_event(void *, SDL_Event *e)
{
    if (e->type == SDL_POLLSENTINEL)
        return 1;  // SDL_PollEvent's own mark of the end of what one poll brought
    if (e->type == raise_event || SDL_ThreadID() != event_thread)
        return 1;  // posted from another thread: it goes through SDL's own queue
    if (e->type == SDL_SYSWMEVENT) {
#if defined(SDL_VIDEO_DRIVER_X11)
        const SDL_SysWMmsg *m = e->syswm.msg;
        if (!m || m->subsystem != SDL_SYSWM_X11)
            return 0;
        const XEvent &x = m->msg.x11.event;
        if (x.type != KeyPress && x.type != KeyRelease && x.type != DestroyNotify)
            return 0;
        SDL_Event kept{};
        kept.type = x_event;
        kept.user.code = x.type;
        kept.user.data1 = reinterpret_cast<void *>(
            static_cast<uintptr_t>(x.type == DestroyNotify ? 0 : x.xkey.keycode));
        kept.user.data2 = reinterpret_cast<void *>(
            static_cast<uintptr_t>(x.type == DestroyNotify ? x.xdestroywindow.window : 0));
        arrived.push_back(kept);
#else
        return 0;
#endif
    } else {
        arrived.push_back(*e);
    }
    if (!wake_queued) {
        SDL_Event wake{};
        wake.type = wake_event;
        wake_queued = SDL_PeepEvents(&wake, 1, SDL_ADDEVENT, 0, 0) == 1;  // no filter on this path
    }
    return 0;
}

void post_raise()
{
    // Runs on the instance server's thread; SDL_PushEvent may be called from any thread.
    if (raise_event == static_cast<Uint32>(-1))
        return;
    SDL_Event e{};
    e.type = raise_event;
    SDL_PushEvent(&e);
}

}  // namespace

#if !defined(SDL_VIDEO_DRIVER_X11)
void catch_x_errors() {}
#endif

void request_close() { push(HostClose, 0); }
void push_input(const HostInput &input) { pending.push_back(input); }

void start_events()
{
    raise_event = SDL_RegisterEvents(3);
    wake_event = raise_event + 1;
    x_event = raise_event + 2;
    event_thread = SDL_ThreadID();
    SDL_SetEventFilter(take_event, nullptr);
    set_raise_handler(post_raise);
    SDL_StartTextInput();
    end_session_on_hangup();
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // to see the key releases SDL drops
#endif
}

bool host_wait_input(HostInput *out, uint64_t deadline_ms)
{
    for (;;) {
        if (!pending.empty()) {
            *out = pending.front();
            pending.pop_front();
            return true;
        }
        if (!arrived.empty()) {
            SDL_Event e = arrived.front();
            arrived.pop_front();
            translate(e);
            continue;
        }
        flush_keypad();  // a key's release, which brought no new frame
        watch_display();
        SDL_Event e;
        int got;
        if (deadline_ms == host_forever) {
            got = SDL_WaitEvent(&e);
            if (!got)
                return false;  // SDL is not running: nothing can ever arrive
        } else {
            uint64_t now = host_now_ms();
            if (now >= deadline_ms) {
                if (!SDL_PollEvent(&e))
                    return false;
                got = 1;
            } else {
                got = SDL_WaitEventTimeout(
                    &e, static_cast<int>(std::min<uint64_t>(deadline_ms - now, INT_MAX)));
            }
        }
        if (got && e.type == wake_event)
            wake_queued = false;  // what woke us is in our queue now
        else if (got)
            translate(e);
    }
}
