// The desktop programs' own options, read before any window is opened:
// --help and --version answer without a window, anything else that looks
// like an option is refused with the status of a usage error. The Linux and
// Windows programs answer alike; each says where the answer goes (stdout and
// stderr; on Windows the console the program was started from, else a
// message box) and which help it gives (help_text.cpp: the files differ).
#include <cstdio>
#include <cstring>
#include <string>

#include "calc_version.h"
#include "platform/host/desktop/host_desktop.h"

namespace {

const int usage_error = 2;  // what command-line tools return for an option they do not know

// The program's name as the user called it, without its folder (nor ".exe").
std::string program_name(const char *argv0)
{
    std::string name = argv0 && *argv0 ? argv0 : "calculator";
    size_t slash = name.find_last_of(
#ifdef _WIN32
        "/\\"
#else
        "/"
#endif
    );
    name = slash == std::string::npos ? name : name.substr(slash + 1);
    size_t n = name.size();
    if (n > 4 && (name.compare(n - 4, 4, ".exe") == 0 || name.compare(n - 4, 4, ".EXE") == 0))
        name.resize(n - 4);
    return name;
}

// help (help_text.cpp) with the program's name in its place: twice at most.
std::string formatted(const std::string &help, const std::string &name)
{
    int n = std::snprintf(nullptr, 0, help.c_str(), name.c_str(), name.c_str());
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    std::snprintf(text.data(), text.size() + 1, help.c_str(), name.c_str(), name.c_str());
    return text;
}

}  // namespace

CommandLineAnswer answer_command_line(int argc, char **argv, const std::string &help)
{
    const std::string name = program_name(argc > 0 ? argv[0] : nullptr);
    CommandLineAnswer answer;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            answer.status = 0;
            answer.text = formatted(help, name);
            return answer;
        }
        if (std::strcmp(arg, "--version") == 0) {
            answer.status = 0;
            answer.text = name + " " + CALC_VERSION + "\n";
            return answer;
        }
        if (arg[0] == '-') {
            answer.status = usage_error;
            answer.is_error = true;
            answer.text =
                name + ": unknown option '" + arg + "'\nTry '" + name + " --help' for more.\n";
            return answer;
        }
    }
    return answer;
}

int desktop_command_line(int argc, char **argv)
{
    CommandLineAnswer answer = answer_command_line(argc, argv, help_text_for_environment());
    if (answer.status >= 0)
        std::fputs(answer.text.c_str(), answer.is_error ? stderr : stdout);
    return answer.status;
}
