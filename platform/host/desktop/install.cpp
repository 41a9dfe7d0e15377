// Where an installed copy keeps its skins and list files. Installed, the
// program is <prefix>/bin/<name> beside <prefix>/share/calculator/, which it
// may not write; its program folder is then the user's data folder. At every
// start a shipped file the folder never received is copied in, and one still
// as delivered takes a newer shipped version; a file the user changed, made
// or deleted is never touched. What was delivered is recorded in the folder
// (.shipped: a hash per name). A copy anywhere else (the build folder) keeps
// the folder it runs from. The Windows program fills its user's folder the
// same way. Every file here is opened and written as the layer's own are
// (regular_file.h, temporary_file.h): the user's folder is the user's, and
// anything may lie in it.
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
#include "platform/regular_file.h"
#include "platform/temporary_file.h"

namespace {

const char *const shipped_folder = "share/calculator/";  // under the prefix
const char *const user_folder_name = "calculator/";      // under the user's data folder
const char *const record_name = ".shipped";              // in the user's folder: what was delivered
const char *const record_suffix = ".tmp";                // of the record's temporary files
const char *const fill_prefix = ".fill-";                // of a copy's temporary files
const char *const not_ours = "-";  // recorded for a file the user had first: never ours to touch
// A record is a line of some 30 bytes per shipped file: one larger was not
// written by this program and is not read.
const size_t largest_record = 1 << 20;
// A skin or list larger than a skin file may be is no file of ours (a user's
// giant file is never hashed, nor taken for one delivered).
const size_t largest_program_file = 16 << 20;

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

enum class Read { ok, absent, too_large };

// The whole of a regular file of at most limit bytes. Opened as the layer
// opens its files: a FIFO or device is refused without waiting, and with
// O_NOFOLLOW (for the user's folder) a link is not followed.
Read read_file(const std::string &path, int flags, size_t limit, std::string *bytes)
{
    int in = open_regular_file(path.c_str(), O_RDONLY | flags, 0);
    if (in < 0)
        return Read::absent;
    bytes->clear();
    char buffer[16384];
    ssize_t n;
    while ((n = read(in, buffer, sizeof buffer)) > 0 && bytes->size() <= limit)
        bytes->append(buffer, static_cast<size_t>(n));
    close(in);
    if (bytes->size() > limit)
        return Read::too_large;
    return n == 0 ? Read::ok : Read::absent;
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

// The record: a line "<hash> <name>" per file delivered. One that is not a
// regular file of ours (a link, a FIFO, one too large) reads as no record:
// every file there is then the user's unless it is as shipped, so nothing
// the user has is replaced.
std::map<std::string, std::string> read_record(const std::string &user)
{
    std::map<std::string, std::string> record;
    std::string bytes;
    Read got = read_file(user + record_name, O_NOFOLLOW, largest_record, &bytes);
    if (got == Read::too_large)
        std::fprintf(stderr, "%s%s is larger than %zu bytes: read as no record\n", user.c_str(),
                     record_name, largest_record);
    if (got != Read::ok)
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

bool write_all(int fd, const char *data, size_t size)
{
    for (size_t done = 0; done < size;) {
        ssize_t w = write(fd, data + done, size - done);
        if (w <= 0)
            return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

// bytes into a new temporary file of the layer's maker (a unique name, made
// exclusively: whatever lies at another name is never opened), synced and
// renamed to path, which a reader then sees old or new. With replace false
// it is linked into place instead, which fails rather than replace a file
// that appeared meanwhile.
bool write_file(const std::string &path, const char *prefix, const char *suffix,
                const std::string &bytes, bool replace)
{
    std::string folder = path.substr(0, path.rfind('/') + 1), tmp;
    remove_temporary_leftovers(folder, prefix, suffix);  // of a start killed while it wrote
    int out = make_temporary_file(folder, prefix, suffix, &tmp);
    if (out < 0)
        return false;
    bool ok = write_all(out, bytes.data(), bytes.size()) && fsync(out) == 0;
    if (replace)
        ok = ok && rename(tmp.c_str(), path.c_str()) == 0;
    else
        ok = ok && link(tmp.c_str(), path.c_str()) == 0;
    unlink(tmp.c_str());  // after a rename there is nothing left to remove
    return close(out) == 0 && ok;
}

void write_record(const std::string &user, const std::map<std::string, std::string> &record)
{
    std::string bytes;
    for (const auto &[name, hash] : record)
        bytes += hash + " " + name + "\n";
    write_file(user + record_name, record_name, record_suffix, bytes, true);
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
    auto has_hash = [&](const std::string &path) {
        return read_file(path, 0, largest_program_file, &bytes) == Read::ok &&
               file_hash(bytes) == hash;
    };
    if (has_hash(shipped + name))
        return true;
    DIR *dir = opendir(shipped.c_str());
    bool found = false;
    while (dir && !found)
        if (dirent *e = readdir(dir)) {
            std::string folder = e->d_name;
            found = folder[0] != '.' && is_directory(shipped + folder) &&
                    has_hash(shipped + folder + "/" + name);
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
        if (!is_program_file(name) || name.find('\n') != std::string::npos ||
            read_file(shipped + name, 0, largest_program_file, &bytes) != Read::ok)
            continue;
        // the user's language's version where one ships
        std::string translated;
        if (!language.empty() &&
            read_file(shipped + language + name, 0, largest_program_file, &translated) == Read::ok)
            bytes = translated;
        const std::string hash = file_hash(bytes);
        auto delivered = record.find(name);
        if (delivered != record.end() && delivered->second != hash &&
            shipped_in_some_language(shipped, name, delivered->second))
            continue;  // filled in another language: never rewritten in this one
        struct stat there;
        if (lstat((user + name).c_str(), &there) != 0) {
            if (delivered != record.end())
                continue;  // delivered once and deleted by the user: stays deleted
            if (write_file(user + name, fill_prefix, "", bytes, false)) {
                record[name] = hash;
                ++copied;
            }
            continue;
        }
        const bool readable =
            read_file(user + name, O_NOFOLLOW, largest_program_file, &present) == Read::ok;
        if (delivered == record.end()) {
            // there before the record: the same as shipped is ours, else the user's
            record[name] = readable && file_hash(present) == hash ? hash : not_ours;
            continue;
        }
        if (delivered->second == hash || !readable || file_hash(present) != delivered->second)
            continue;  // up to date, or changed by the user
        // still as delivered: the new version
        if (write_file(user + name, fill_prefix, "", bytes, true)) {
            record[name] = hash;
            ++copied;
        }
    }
    closedir(dir);
    if (record != was)
        write_record(user, record);
    return copied;
}

bool fill_user_folder(const std::string &shipped, const std::string &user)
{
    if (user.empty() || !make_folders(user))
        return false;
    fill_program_folder(shipped, user);
    return true;
}

void use_installed_program_folder()
{
    std::string program = platform_module_path();
    std::string shipped = installed_data_folder(program);
    if (shipped.empty())
        return;  // not installed: the folder it runs from
    std::string user = user_program_folder();
    if (!fill_user_folder(shipped, user)) {
        std::fprintf(stderr, "no folder for skins and lists (%s); using %s\n", user.c_str(),
                     shipped.c_str());
        platform_set_module_path(shipped + program.substr(program.rfind('/') + 1));
        return;
    }
    platform_set_module_path(user + program.substr(program.rfind('/') + 1));
}
