// The program's start on the desktop: open the display, then run WinMain with
// the program's resources, as the phone's loader would.
#include <cstdio>
#include <string>

#include "platform/host/sdl/host_sdl.h"
#include "platform/utf.h"
#include "platform/winapi.h"

int main(int argc, char **argv)
{
    if (!sdl_host_start())
        return 1;
    // The command line as the platform passes it: the arguments after the program name.
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    std::u16string command_line = wide_from_utf8(line);
    int code = WinMain(instance_from_resources(&program_resources), nullptr, command_line.data(), SW_SHOW);
    sdl_host_stop();
    return code;
}
