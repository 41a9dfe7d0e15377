// The desktop programs' own options, read before any window is opened:
// --help and --version answer without a window, anything else that looks
// like an option is refused with the status of a usage error. The Linux and
// Windows programs answer alike; each says where the answer goes (stdout and
// stderr; on Windows the console the program was started from, else a
// message box) and where its files live.
#include <cstdio>
#include <cstring>
#include <string>

#include "calc_version.h"
#include "platform/host/desktop/host_desktop.h"

namespace {

const int usage_error = 2;  // what command-line tools return for an option they do not know

const char linux_files[] =
    "Files:\n"
    "  settings           $XDG_CONFIG_HOME/calculator/ (else ~/.config/calculator/)\n"
    "  skins and lists    the program's folder; for an installed copy\n"
    "                     $XDG_DATA_HOME/calculator/ (else ~/.local/share/calculator/)\n"
    "\n"
    "See %s(1) for more.\n";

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

std::string formatted(const char *format, const std::string &name)
{
    char text[2048];
    std::snprintf(text, sizeof text, format, name.c_str(), name.c_str(), name.c_str());
    return text;
}

std::string help_text(const std::string &name, const char *files)
{
    return formatted(
               "Usage: %s [OPTION]\n"
               "An engineering calculator for keypad phones, in a desktop window.\n"
               "\n"
               "Options:\n"
               "  --help       show this help and exit\n"
               "  --version    show the program's name and version and exit\n"
               "\n"
               "Keys (the drawn keypad under the screen can be clicked too):\n"
               "  0-9                digits          F8 / # or F9   the phone's * / #\n"
               "  arrows             navigation      Enter or =     action key\n"
               "  Backspace, Esc     Back            F3             Talk\n"
               "  F1 / F2            soft keys       . or ,         decimal point\n"
               "  + - * / ^          operations      a-f            hex digits (in Hex)\n"
               "  & | ~ !            AND OR NOT x!   e or E         exponent (outside Hex)\n"
               "  Ctrl+C / Ctrl+V    copy / paste    Delete         clear\n"
               "\n",
               name) +
           formatted(files, name);
}

}  // namespace

CommandLineAnswer answer_command_line(int argc, char **argv, const char *files)
{
    const std::string name = program_name(argc > 0 ? argv[0] : nullptr);
    CommandLineAnswer answer;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            answer.status = 0;
            answer.text = help_text(name, files);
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
    CommandLineAnswer answer = answer_command_line(argc, argv, linux_files);
    if (answer.status >= 0)
        std::fputs(answer.text.c_str(), answer.is_error ? stderr : stdout);
    return answer.status;
}
