// Setup calls for hosts and tests: the program file, the configuration folder,
// the reset of the whole layer, the records and the fault switch.
#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <vector>

#include "platform/platform_setup.h"
#include "platform/reset_hook.h"
#include "platform/utf.h"

namespace {

// For both overrides an empty string means that none is set.
std::string module_path_override;
std::string config_home_override;
PlatformRecords records;

// Function-local, so modules may add hooks from their static initialisers.
std::vector<void (*)()> &reset_hooks()
{
    static std::vector<void (*)()> hooks;
    return hooks;
}

// skip counts the calls still let through before the one that fails.
struct Fault {
    bool armed = false;
    unsigned skip = 0;
};
// Indexed by the value of PlatformFault, so a new kind there needs a new element here.
Fault faults[3];

std::string running_executable()
{
    std::vector<char> buffer(4096);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    // readlink writes no terminator, so the length comes from its result; a failure gives an empty
    // path.
    return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

std::string without_trailing_slash(std::string path)
{
    // The size test keeps the root folder "/" from becoming an empty string.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string user_config_home()
{
    std::string config = platform_user_folder("XDG_CONFIG_HOME", ".config");
    if (!config.empty())
        return config;
    // Reached when neither XDG_CONFIG_HOME nor HOME holds an absolute path: the home folder then
    // comes from the user's entry in the password database.
    if (struct passwd *pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return without_trailing_slash(pw->pw_dir) + "/.config";
    return std::string();
}

}  // namespace

std::string platform_module_path()
{
    return module_path_override.empty() ? running_executable() : module_path_override;
}

void platform_set_module_path(const std::string &utf8_path) { module_path_override = utf8_path; }

std::u16string platform_command_line(int argc, char **argv)
{
    std::string line;
    // Starts at 1 to leave out the program's name. Arguments are joined as they stand, without
    // quotes: "a b" and "c" give "a b c".
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return wide_from_utf8(line);
}

std::string platform_program_folder()
{
    std::string path = platform_module_path();
    size_t slash = path.rfind('/');
    // The slash itself is kept: "/usr/bin/calc" gives "/usr/bin/", and a bare file name gives the
    // current folder.
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

void platform_set_config_home(const std::string &utf8_folder)
{
    config_home_override = utf8_folder;
}

std::string platform_user_folder(const char *variable, const char *home_relative)
{
    const char *xdg = getenv(variable);
    if (xdg && xdg[0] == '/')  // a relative value is ignored, as the XDG base-directory rules ask
        return without_trailing_slash(xdg);
    const char *home = getenv("HOME");
    if (home && home[0] == '/')
        return without_trailing_slash(home) + "/" + home_relative;
    return std::string();
}

std::string platform_config_folder()
{
    std::string config = config_home_override.empty() ? user_config_home() : config_home_override;
    // Empty must stay empty: with the rest appended it would name a folder at the file system's
    // root. The cache folder and the registry root keep the same rule.
    if (config.empty())
        return config;
    if (config.back() != '/')
        config += '/';
    return config + "calculator/";
}

std::string platform_cache_folder()
{
    std::string cache = platform_user_folder("XDG_CACHE_HOME", ".cache");
    return cache.empty() ? cache : cache + "/calculator/";
}

std::string platform_registry_root()
{
    std::string folder = platform_config_folder();
    return folder.empty() ? folder : folder + "registry/";
}

void platform_reset()
{
    records = PlatformRecords{};
    for (Fault &f : faults)
        f = Fault{};
    module_path_override.clear();
    config_home_override.clear();
    // The hooks run last, in the order they were added, so a hook that asks for a path or a fault
    // already finds the cleared state. The list itself is kept for the next reset.
    for (void (*hook)() : reset_hooks())
        hook();
}

int add_reset_hook(void (*hook)())
{
    // A hook added twice is kept once, so a reset runs it only once.
    for (void (*h)() : reset_hooks())
        if (h == hook)
            return 1;
    reset_hooks().push_back(hook);
    return 1;
}

// The reference stays good across platform_reset, which assigns to the same object, but references
// to elements inside its vectors do not.
PlatformRecords &platform_records() { return records; }

namespace {
// platform_reset leaves this switch as it was set.
bool keep_records = true;
}
void platform_keep_records(bool keep) { keep_records = keep; }
bool platform_keeps_records() { return keep_records; }

void platform_fail_next(PlatformFault fault, unsigned skip)
{
    // Replaces a fault of the same kind that is still waiting; the kinds do not affect each other.
    faults[static_cast<int>(fault)] = {true, skip};
}

bool platform_fault_due(PlatformFault fault)
{
    // Asking uses up a count, so a call must ask exactly once. With skip 2 the first two questions
    // give false, the third gives true and disarms the fault, and later ones give false again.
    Fault &f = faults[static_cast<int>(fault)];
    if (!f.armed)
        return false;
    if (f.skip > 0) {
        f.skip--;
        return false;
    }
    f.armed = false;
    return true;
}
