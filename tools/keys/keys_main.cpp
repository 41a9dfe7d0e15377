// calculator-keys: runs the complete calculator on the headless host from a
// script of keys given as arguments, prints the entry line, and can write the
// final screen as a PNG file. Used by tests and for automation.
//
//   calculator-keys [--sp2002] [--folder DIR] [--config DIR] [--png FILE] KEY...
//
// A build is chosen at link time, so the Smartphone 2002 build's driver is a
// program of its own beside this one; --sp2002 hands the run over to it.
#include <unistd.h>
#ifdef _WIN32
#include <process.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/gettext_languages.h"
#include "platform/host/headless/headless.h"
#include "platform/platform_setup.h"
#include "tools/keys/key_script.h"

#ifndef KEYS_BUILD_IS_SP2002
#define KEYS_BUILD_IS_SP2002 0
#endif

namespace {

const int exit_usage = 2;  // an unknown key or option
const char sp2002_driver[] = "calculator-keys-sp2002";

struct Arguments {
    bool sp2002 = false;
    std::string folder;
    std::string config;
    std::string png;
    std::vector<KeyStep> steps;
};

void usage()
{
    std::fprintf(stderr,
                 "usage: calculator-keys [--sp2002] [--folder DIR] [--config DIR] "
                 "[--png FILE] KEY...\n"
                 "keys: 0-9 * # left up right down enter talk back soft1 soft2\n"
                 "      wait=MS cmd=ID cmd=NAME (IDM_HEX, ...) text=STRING show\n");
}

// Reads the options and every key before anything runs: a bad word runs nothing.
bool read_arguments(int argc, char **argv, Arguments *args)
{
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        std::string *value = word == "--folder"   ? &args->folder
                             : word == "--config" ? &args->config
                             : word == "--png"    ? &args->png
                                                  : nullptr;
        if (value) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "calculator-keys: %s needs a value\n", word.c_str());
                return false;
            }
            *value = argv[++i];
        } else if (word == "--sp2002") {
            args->sp2002 = true;
        } else {
            KeyStep step;
            std::string error;
            if (!parse_key_word(word, &step, &error)) {
                std::fprintf(stderr, "calculator-keys: %s\n", error.c_str());
                return false;
            }
            args->steps.push_back(step);
        }
    }
    return true;
}

bool folder_exists(const std::string &folder, const char *what)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return true;
    std::fprintf(stderr, "calculator-keys: %s is not a folder: %s\n", what, folder.c_str());
    return false;
}

// The Smartphone 2002 build's driver, beside this program.
std::string sp2002_driver_path()
{
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
    size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + sp2002_driver;
}

#ifdef _WIN32
// An argument as the C library's start splits the command line back
// (quotes around it, a backslash before a quote and before the backslashes
// that precede one).
std::string quoted(const std::string &arg)
{
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    return out + "\"";
}
#endif

// Runs the same arguments in the Smartphone 2002 build's driver: in its
// place (exec) on Linux; on Windows, which has no exec that keeps the
// process, as a child whose status is this one's.
int run_sp2002_driver(char **argv)
{
    std::string driver = sp2002_driver_path();
#ifdef _WIN32
    driver += ".exe";
    std::vector<std::string> args;
    for (char **a = argv; *a; ++a)
        args.push_back(quoted(*a));
    std::vector<const char *> pointers;
    for (const std::string &a : args)
        pointers.push_back(a.c_str());
    pointers.push_back(nullptr);
    std::fflush(stdout);
    intptr_t status = _spawnv(_P_WAIT, driver.c_str(), pointers.data());
    if (status >= 0)
        return static_cast<int>(status);
#else
    execv(driver.c_str(), argv);
#endif
    std::perror(driver.c_str());
    return 1;
}

std::string with_slash(const std::string &folder)
{
    return folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

int main(int argc, char **argv)
{
    Arguments args;
    if (!read_arguments(argc, argv, &args)) {
        usage();
        return exit_usage;
    }
    if (args.sp2002 && !KEYS_BUILD_IS_SP2002)
        return run_sp2002_driver(argv);
    if (!args.folder.empty() && !folder_exists(args.folder, "--folder"))
        return exit_usage;
    if (!args.config.empty() && !folder_exists(args.config, "--config"))
        return exit_usage;

    headless_reset();  // fresh temporary program and configuration folders, removed at exit
    // the language of the environment, as the desktop program takes it
    headless_set_languages(
        gettext_language_list([](const char *name) -> const char * { return std::getenv(name); }));
    // The layer's call records are for the tests; kept here they only grew
    // (hundreds of megabytes for a list dialog of a million items).
    platform_keep_records(false);
    if (!args.folder.empty()) {
        std::error_code error;
        std::string folder = std::filesystem::absolute(args.folder, error).string();
        platform_set_module_path(with_slash(folder) + "calculator");
    }
    if (!args.config.empty()) {
        std::error_code error;
        platform_set_config_home(std::filesystem::absolute(args.config, error).string());
    }

    int status = 0;
    KeyScriptHooks hooks;
    hooks.on_show = [](const std::string &line) { std::printf("%s\n", line.c_str()); };
    hooks.before_exit = [&] {
        std::printf("%s\n", entry_line_utf8().c_str());
        std::fflush(stdout);
        if (!args.png.empty() && !headless_capture_png(args.png)) {
            std::fprintf(stderr, "calculator-keys: cannot write %s\n", args.png.c_str());
            status = 1;
        }
    };
    KeyScriptRun run = run_key_script(args.steps, hooks);
    if (!run.completed) {
        std::fprintf(stderr, "calculator-keys: the program ended before the last key\n");
        std::printf("%s\n", run.final_line.c_str());
        return 1;
    }
    return status != 0 ? status : run.exit_code;
}
