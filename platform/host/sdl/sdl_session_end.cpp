// The ends of a desktop session that nobody answers, made the program's normal
// end: a hang-up (the terminal or the session closed) and the X server going
// away both arrive as SDL_QUIT, as SIGTERM and SIGINT do through SDL's own
// handler, so the program closes and saves its settings.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "platform/host/sdl/host_sdl.h"

namespace {

// SDL's handler of SIGTERM turns the hang-up into SDL_QUIT.
void on_hangup(int)
{
    const int saved = errno;
    raise(SIGTERM);
    errno = saved;
}

}  // namespace

void end_session_on_hangup()
{
    struct sigaction now {};
    if (sigaction(SIGHUP, nullptr, &now) != 0 || now.sa_handler != SIG_DFL)
        return;  // ignored when the program started (nohup): it stays ignored
    struct sigaction hangup {};
    hangup.sa_handler = on_hangup;
    sigemptyset(&hangup.sa_mask);
    sigaction(SIGHUP, &hangup, nullptr);
}

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// libX11 says that the connection broke through the handler below, then calls
// the display's exit handler, which would exit(1) and lose the settings. Ours
// returns instead (libX11 then drops every later request of that display).
using IoExitHandler = void (*)(Display *, void *);
using SetIoExitHandler = void (*)(Display *, IoExitHandler, void *);
SetIoExitHandler set_io_exit_handler = nullptr;
Display *watched_display = nullptr;
bool display_lost = false;
int code_once_done = -1;  // the program has ended: its exit status, should the display go now

int on_x_connection_lost(Display *display)
{
    const char *name = display ? DisplayString(display) : nullptr;
    std::fprintf(stderr, "%s: the connection to the display %s was lost; the program ends\n",
                 program_invocation_short_name, name ? name : "");
    return 0;
}

// SDL's own calls that wait for an X event (a window shown, hidden) would
// wait for ever on a dead connection; the program has seconds to save and end.
void on_overdue_end(int) { _exit(1); }

void on_x_connection_exit(Display *, void *)
{
    if (code_once_done >= 0)
        std::exit(code_once_done);  // SDL is closing the window: nothing is left to save
    if (display_lost)
        return;
    display_lost = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    std::signal(SIGALRM, on_overdue_end);
    alarm(10);
}

}  // namespace

void catch_lost_display(void *x11)
{
    using SetIoHandler = int (*(*)(int (*)(Display *)))(Display *);
    auto set_io =
        x11 ? reinterpret_cast<SetIoHandler>(SDL_LoadFunction(x11, "XSetIOErrorHandler")) : nullptr;
    // libX11 1.7 and later: without the exit handler, a lost display still exits
    set_io_exit_handler =
        x11 ? reinterpret_cast<SetIoExitHandler>(SDL_LoadFunction(x11, "XSetIOErrorExitHandler"))
            : nullptr;
    if (set_io && set_io_exit_handler)
        set_io(on_x_connection_lost);
}

void watch_display()
{
    if (watched_display || !set_io_exit_handler)
        return;
    SDL_Window *w = host_window();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    watched_display = info.info.x11.display;
    set_io_exit_handler(watched_display, on_x_connection_exit, nullptr);
}

bool display_was_lost() { return display_lost; }
void display_loss_ends_with(int code) { code_once_done = code; }

#else

void catch_lost_display(void *) {}
void watch_display() {}
bool display_was_lost() { return false; }
void display_loss_ends_with(int) {}

#endif
