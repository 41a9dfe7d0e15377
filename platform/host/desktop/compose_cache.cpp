// A cache folder for libX11's Compose table. Opening the input method (inside
// SDL_Init) parses the locale's whole Compose file, thousands of lines and over
// half of SDL_Init; given a folder it may use, libX11 keeps the parsed table
// there and maps it on later starts instead. It is the same table, so dead keys
// and compose sequences type as before. The user's own choice (XCOMPOSECACHE,
// or libX11's ~/.compose-cache) is left alone.
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/desktop/host_desktop.h"

namespace {

bool is_folder(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder of ours for the cache, made if new: private, as libX11 wants it.
bool make_private_folder(const std::string &path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    mkdir(path.c_str(), 0700);
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 022) == 0;
}

}  // namespace

std::string compose_cache_folder(const char *xcomposecache, const char *cache_home,
                                 const char *home, bool privileged)
{
    // libX11 keeps no cache for root or a set-id program; the user's setting rules.
    if (privileged || xcomposecache)
        return std::string();
    if (home && home[0] == '/' && is_folder(std::string(home) + "/.compose-cache"))
        return std::string();  // libX11 already uses it
    if (cache_home && cache_home[0] == '/')
        return std::string(cache_home) + "/calculator/compose";
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/calculator/compose";
    return std::string();
}

void use_compose_cache()
{
    bool privileged = geteuid() == 0 || getuid() != geteuid() || getgid() != getegid();
    std::string folder =
        compose_cache_folder(std::getenv("XCOMPOSECACHE"), std::getenv("XDG_CACHE_HOME"),
                             std::getenv("HOME"), privileged);
    if (!folder.empty() && make_private_folder(folder))
        setenv("XCOMPOSECACHE", folder.c_str(), 0);
}
