// A cache folder for libX11's Compose table. Opening the input method (inside
// SDL_Init) parses the locale's whole Compose file, thousands of lines and over
// half of SDL_Init; given a folder it may use, libX11 keeps the parsed table
// there and maps it on later starts instead. It is the same table, so dead keys
// and compose sequences type as before. The user's own choice (XCOMPOSECACHE,
// or libX11's ~/.compose-cache) is left alone, unless what is there is not a
// folder of plain files of ours: then libX11 is given no cache at all.
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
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

// Only regular files of ours: libX11 opens a cache file without O_NONBLOCK, so a
// FIFO or device at its name would stop the start inside SDL_Init for good.
bool holds_only_our_files(const std::string &path)
{
    DIR *d = opendir(path.c_str());
    if (!d)
        return false;
    bool ours = true;
    while (dirent *entry = readdir(d)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat st;
        if (fstatat(dirfd(d), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
            ours = false;
            break;
        }
    }
    closedir(d);
    return ours;
}

// A cache folder that is no folder: libX11 finds nothing there and can make nothing.
const char no_cache[] = "/dev/null";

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
    if (std::getenv("XCOMPOSECACHE"))
        return;  // the user's choice
    if (folder.empty()) {
        // libX11's own ~/.compose-cache, when it is there, is read the same way
        const char *home = std::getenv("HOME");
        std::string own = home && home[0] == '/' ? std::string(home) + "/.compose-cache" : "";
        if (!privileged && !own.empty() && is_folder(own) && !holds_only_our_files(own))
            setenv("XCOMPOSECACHE", no_cache, 0);
        return;
    }
    bool usable = make_private_folder(folder) && holds_only_our_files(folder);
    setenv("XCOMPOSECACHE", usable ? folder.c_str() : no_cache, 0);
}
