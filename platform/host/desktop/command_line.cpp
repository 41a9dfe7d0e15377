// The desktop program's own options, read before the display is opened:
// --help and --version answer on stdout without a window, anything else that
// looks like an option is refused with the status of a usage error.
#include <cstdio>
#include <cstring>
#include <string>

#include "calc_version.h"
#include "platform/host/desktop/host_desktop.h"

namespace {

const int usage_error = 2;  // what command-line tools return for an option they do not know

// The program's name as the user called it, without its folder.
std::string program_name(const char *argv0)
{
    std::string name = argv0 && *argv0 ? argv0 : "calculator";
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

void print_help(const std::string &name)
{
    std::printf(help_text_for_environment(), name.c_str(), name.c_str());
}

}  // namespace

int desktop_command_line(int argc, char **argv)
{
    const std::string name = program_name(argc > 0 ? argv[0] : nullptr);
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            print_help(name);
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0) {
            std::printf("%s %s\n", name.c_str(), CALC_VERSION);
            return 0;
        }
        if (arg[0] == '-') {
            std::fprintf(stderr, "%s: unknown option '%s'\nTry '%s --help' for more.\n",
                         name.c_str(), arg, name.c_str());
            return usage_error;
        }
    }
    return -1;
}
