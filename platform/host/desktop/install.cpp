// Where an installed copy keeps its skins and list files. Installed, the
// program is <prefix>/bin/<name> beside <prefix>/share/calculator/, which it
// may not write; its program folder is then the user's data folder, filled
// from the shipped files on the first start (when the folder is made), never
// replacing a file the user has; a shipped file the user deleted stays deleted. A copy anywhere
// else (the build folder) keeps the folder it runs from.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/desktop/host_desktop.h"
#include "platform/platform_setup.h"

namespace {

const char *const shipped_folder = "share/calculator/";  // under the prefix
const char *const user_folder_name = "calculator/";      // under the user's data folder

bool is_directory(const std::string &path)
{
    struct stat s;
    return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

bool ends_with(const std::string &s, const char *tail)
{
    std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// What the program reads and rewrites beside itself; the help pictures stay shipped.
bool is_program_file(const std::string &name)
{
    return name[0] != '.' && (ends_with(name, ".skin") || ends_with(name, ".txt"));
}

// mkdir -p, private to the user (0700 for what it makes).
bool make_folders(const std::string &path)
{
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/')
            continue;
        std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && !is_directory(part))
            return false;
    }
    return true;
}

// Copies from to to unless to exists: written beside it, then linked into
// place, which fails rather than replace a file that appeared meanwhile.
bool copy_new_file(const std::string &from, const std::string &to)
{
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    std::string tmp = to.substr(0, to.rfind('/') + 1) + ".fill-XXXXXX";
    int out = mkstemp(tmp.data());
    bool ok = out >= 0;
    char buffer[16384];
    for (ssize_t n; ok && (n = read(in, buffer, sizeof buffer)) != 0;) {
        ok = n > 0;
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
    }
    close(in);
    if (out >= 0) {
        ok = fsync(out) == 0 && ok;
        ok = close(out) == 0 && ok;
        ok = ok && link(tmp.c_str(), to.c_str()) == 0;
        unlink(tmp.c_str());
    }
    return ok;
}

}  // namespace

std::string installed_data_folder(const std::string &program_path)
{
    size_t slash = program_path.rfind('/');
    if (slash == std::string::npos)
        return "";
    std::string folder = program_path.substr(0, slash + 1);
    if (!ends_with(folder, "/bin/"))
        return "";
    std::string shipped = folder.substr(0, folder.size() - 4) + shipped_folder;
    return is_directory(shipped) ? shipped : "";
}

std::string user_program_folder()
{
    std::string data = platform_user_folder("XDG_DATA_HOME", ".local/share");
    return data.empty() ? data : data + "/" + user_folder_name;
}

int fill_program_folder(const std::string &shipped, const std::string &user)
{
    DIR *dir = opendir(shipped.c_str());
    if (!dir)
        return 0;
    int copied = 0;
    while (dirent *e = readdir(dir)) {
        std::string name = e->d_name;
        struct stat s;
        if (!is_program_file(name) || stat((shipped + name).c_str(), &s) != 0 ||
            !S_ISREG(s.st_mode))
            continue;
        struct stat there;
        if (lstat((user + name).c_str(), &there) == 0)
            continue;  // the user's own, or an earlier copy: never replaced
        copied += copy_new_file(shipped + name, user + name);
    }
    closedir(dir);
    return copied;
}

void use_installed_program_folder()
{
    std::string program = platform_module_path();
    std::string shipped = installed_data_folder(program);
    if (shipped.empty())
        return;  // not installed: the folder it runs from
    std::string user = user_program_folder();
    bool first_start = !user.empty() && !is_directory(user);
    if (user.empty() || !make_folders(user)) {
        std::fprintf(stderr, "no folder for skins and lists (%s); using %s\n", user.c_str(),
                     shipped.c_str());
        platform_set_module_path(shipped + program.substr(program.rfind('/') + 1));
        return;
    }
    if (first_start)
        fill_program_folder(shipped, user);
    platform_set_module_path(user + program.substr(program.rfind('/') + 1));
}
