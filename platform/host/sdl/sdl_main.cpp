// The program's start on the desktop: hand the layer the SDL host's record,
// open the display, then run WinMain with the program's resources, as the
// phone's loader would.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host/sdl/host_sdl.h"
#include "platform/platform_setup.h"
#include "platform/winapi.h"

// SDL's drivers that show no window: SDL falls back to them when no display
// answers, and a calculator nobody can see would hold the single-instance lock.
static bool shows_a_window(const char *driver)
{
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

int main(int argc, char **argv)
{
    if (int answered = desktop_command_line(argc, argv); answered >= 0)
        return answered;
    if (!platform_use_host(sdl_host_record))
        return 1;
    catch_x_errors();
    if (!sdl_host_start())
        return 1;
    if (!shows_a_window(SDL_GetCurrentVideoDriver())) {  // before WinMain takes the lock
        std::fprintf(stderr, "%s: cannot open a display (SDL's %s video driver shows no window)\n",
                     argc > 0 ? argv[0] : "calculator", SDL_GetCurrentVideoDriver());
        sdl_host_stop();
        return 1;
    }
    platform_keep_records(false);  // the records are for tests; a long session would only grow them
    use_installed_program_folder();
    HINSTANCE program = instance_from_resources(&program_resources);
    std::u16string command_line = platform_command_line(argc, argv);
    int code = WinMain(program, nullptr, command_line.data(), SW_SHOW);
    // A second start that brought no copy forward fails, so scripts and
    // launchers learn that nothing is on screen.
    if (instance_start_refused())
        code = 1;
    // An error message the end of the session cut short (a save that failed):
    // its text went to standard error, and the status tells a script.
    if (unanswered_message_boxes() > 0 && code == 0)
        code = 1;
    display_loss_ends_with(code);
    if (display_was_lost())
        stop_instance_server();  // SDL would wait for ever on the dead connection for its window to
                                 // go
    else
        sdl_host_stop();
    return code;
}
