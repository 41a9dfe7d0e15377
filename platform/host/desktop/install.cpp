// Where an installed copy keeps its skins and list files. Installed, the
// program is <prefix>/bin/<name> beside <prefix>/share/calculator/, which it
// may not write; its program folder is then the user's data folder. At every
// start a shipped file the folder never received is copied in, and one still
// as delivered takes a newer shipped version; a file the user changed, made
// or deleted is never touched. What was delivered is recorded in the folder
// (.shipped: a hash per name). A copy anywhere else (the build folder) keeps
// the folder it runs from.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/host/desktop/host_desktop.h"
#include "platform/host/gettext_languages.h"
#include "platform/platform_setup.h"

namespace {

const char *const shipped_folder = "share/calculator/";  // under the prefix
const char *const user_folder_name = "calculator/";      // under the user's data folder
const char *const record_name = ".shipped";              // in the user's folder: what was delivered
const char *const not_ours = "-";  // recorded for a file the user had first: never ours to touch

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

// The whole of a small file; false when it cannot be read.
bool read_file(const std::string &path, std::string *bytes)
{
    int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    bytes->clear();
    char buffer[16384];
    ssize_t n;
    while ((n = read(in, buffer, sizeof buffer)) > 0)
        bytes->append(buffer, static_cast<size_t>(n));
    close(in);
    return n == 0;
}

// FNV-1a, 32 bits, in 8 hex digits: the hash the web page records its shipped files by.
std::string file_hash(const std::string &bytes)
{
    uint32_t h = 0x811c9dc5u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x01000193u;
    }
    char text[9];
    std::snprintf(text, sizeof text, "%08x", h);
    return text;
}

// The record: a line "<hash> <name>" per file delivered.
std::map<std::string, std::string> read_record(const std::string &user)
{
    std::map<std::string, std::string> record;
    std::string bytes;
    if (!read_file(user + record_name, &bytes))
        return record;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        size_t space = line.find(' ');
        if (space != std::string::npos && space + 1 < line.size())
            record[line.substr(space + 1)] = line.substr(0, space);
        at = end + 1;
    }
    return record;
}

// Written beside the old record and renamed over it: a crash leaves one or the other.
void write_record(const std::string &user, const std::map<std::string, std::string> &record)
{
    std::string bytes;
    for (const auto &[name, hash] : record)
        bytes += hash + " " + name + "\n";
    std::string tmp = user + record_name + ".tmp";
    FILE *out = std::fopen(tmp.c_str(), "w");
    if (!out)
        return;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written) {
        unlink(tmp.c_str());
        return;
    }
    std::rename(tmp.c_str(), (user + record_name).c_str());
}

// Copies from to to: written beside it, then linked into place, which fails
// rather than replace a file that appeared meanwhile; or, with replace,
// renamed over the old one, so a reader sees the old file or the new.
bool copy_file(const std::string &from, const std::string &to, bool replace)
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
        if (replace)
            ok = ok && std::rename(tmp.c_str(), to.c_str()) == 0;
        else
            ok = ok && link(tmp.c_str(), to.c_str()) == 0;
        unlink(tmp.c_str());  // after a rename there is nothing left to remove
    }
    return ok;
}

// The shipped lists in the user's language: share/calculator/<language>/ holds
// them under that language's names (the Russian ones are the folder's own).
// The first of the user's languages that has such a folder, or none.
std::string language_folder(const std::string &shipped)
{
    std::string list =
        gettext_language_list([](const char *name) -> const char * { return std::getenv(name); });
    for (const std::string &language : list_languages(list)) {
        if (language == "ru")
            return "";
        if (language.find('/') == std::string::npos && language[0] != '.' &&
            is_directory(shipped + language + "/"))
            return language + "/";
    }
    return "";
}

// Whether a version of name that ships (the folder's own or a language
// folder's) has the hash.
bool shipped_in_some_language(const std::string &shipped, const std::string &name,
                              const std::string &hash)
{
    std::string bytes;
    if (read_file(shipped + name, &bytes) && file_hash(bytes) == hash)
        return true;
    DIR *dir = opendir(shipped.c_str());
    bool found = false;
    while (dir && !found)
        if (dirent *e = readdir(dir)) {
            std::string folder = e->d_name;
            found = folder[0] != '.' && is_directory(shipped + folder) &&
                    read_file(shipped + folder + "/" + name, &bytes) && file_hash(bytes) == hash;
        } else {
            break;
        }
    if (dir)
        closedir(dir);
    return found;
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
    std::map<std::string, std::string> record = read_record(user);
    const std::map<std::string, std::string> was = record;
    const std::string language = language_folder(shipped);
    int copied = 0;
    while (dirent *e = readdir(dir)) {
        std::string name = e->d_name, bytes, present;
        struct stat s;
        if (!is_program_file(name) || name.find('\n') != std::string::npos ||
            stat((shipped + name).c_str(), &s) != 0 || !S_ISREG(s.st_mode) ||
            !read_file(shipped + name, &bytes))
            continue;
        // the user's language's version where one ships
        std::string from = shipped + name;
        if (!language.empty() && read_file(shipped + language + name, &bytes))
            from = shipped + language + name;
        const std::string hash = file_hash(bytes);
        auto delivered = record.find(name);
        if (delivered != record.end() && delivered->second != hash &&
            shipped_in_some_language(shipped, name, delivered->second))
            continue;  // filled in another language: never rewritten in this one
        struct stat there;
        if (lstat((user + name).c_str(), &there) != 0) {
            if (delivered != record.end())
                continue;  // delivered once and deleted by the user: stays deleted
            if (copy_file(from, user + name, false)) {
                record[name] = hash;
                ++copied;
            }
            continue;
        }
        const bool readable = S_ISREG(there.st_mode) && read_file(user + name, &present);
        if (delivered == record.end()) {
            // there before the record: the same as shipped is ours, else the user's
            record[name] = readable && file_hash(present) == hash ? hash : not_ours;
            continue;
        }
        if (delivered->second == hash || !readable || file_hash(present) != delivered->second)
            continue;                              // up to date, or changed by the user
        if (copy_file(from, user + name, true)) {  // still as delivered: the new version
            record[name] = hash;
            ++copied;
        }
    }
    closedir(dir);
    if (record != was)
        write_record(user, record);
    return copied;
}

void use_installed_program_folder()
{
    std::string program = platform_module_path();
    std::string shipped = installed_data_folder(program);
    if (shipped.empty())
        return;  // not installed: the folder it runs from
    std::string user = user_program_folder();
    if (user.empty() || !make_folders(user)) {
        std::fprintf(stderr, "no folder for skins and lists (%s); using %s\n", user.c_str(),
                     shipped.c_str());
        platform_set_module_path(shipped + program.substr(program.rfind('/') + 1));
        return;
    }
    fill_program_folder(shipped, user);
    platform_set_module_path(user + program.substr(program.rfind('/') + 1));
}
