// A text file of lines in the configuration folder (config_lines.h): read as a
// regular file only and never through a link, written as the settings store
// writes a value (a locked temporary file beside it, fsync, one rename).
// The paths and the bytes are kept from the first call on the name, so that
// a later write asks nothing of the heap.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <string>

#include "platform/kernel/config_lines.h"
#include "platform/platform_setup.h"
#include "platform/regular_file.h"
#include "platform/reset_hook.h"
#include "platform/temporary_file.h"
#include "platform/utf.h"

namespace {

const char temp_suffix[] = ".tmp";

struct KeptFile {
    std::u16string name;  // empty: nothing kept yet
    std::string folder, path, temp_prefix, temp_path, bytes;
};
KeptFile kept;

void reset_config_lines() { kept = KeptFile{}; }
[[maybe_unused]] const int reset_added = add_reset_hook(reset_config_lines);

bool plain_name(const std::string &name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

// The paths of name, kept; false when it is not a plain name or there is no
// configuration folder. The first call on a name makes the folder and removes
// the temporary files of writers killed before their rename.
bool keep_paths(LPCWSTR name, DWORD most_bytes)
{
    if (!name)
        return false;
    if (kept.name != name) {
        std::string file = utf8_from_wide(name);
        std::string folder = platform_config_folder();
        if (!plain_name(file) || folder.empty())
            return false;
        kept = KeptFile{name, folder, folder + file, file + ".", {}, {}};
        kept.temp_path.reserve(kept.path.size() + 16);
        make_folder_path(kept.folder);  // now, not at a write on the way of a key
        remove_temporary_leftovers(kept.folder, kept.temp_prefix, temp_suffix);
    }
    kept.bytes.reserve(most_bytes);
    return true;
}

void call_per_line(const std::string &bytes, ConfigLineReader reader, void *context)
{
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        size_t length = end - start;
        if (length > 0 && bytes[end - 1] == '\r')
            --length;
        reader(wide_from_utf8(std::string_view(bytes).substr(start, length)).c_str(), context);
        start = end + 1;
    }
}

// The kept bytes into a fresh temporary file renamed over the name.
bool replace_with_kept_bytes()
{
    int fd = make_temporary_file(kept.folder, kept.temp_prefix, temp_suffix, &kept.temp_path);
    if (fd < 0 && errno == ENOENT && make_folder_path(kept.folder))  // removed since
        fd = make_temporary_file(kept.folder, kept.temp_prefix, temp_suffix, &kept.temp_path);
    if (fd < 0)
        return false;
    // the lock is held until the rename, so that no cleanup takes the file meanwhile
    bool done = write_whole(fd, kept.bytes.data(), kept.bytes.size()) && fsync(fd) == 0 &&
                rename(kept.temp_path.c_str(), kept.path.c_str()) == 0;
    if (!done)
        unlink(kept.temp_path.c_str());
    if (close(fd) != 0)
        done = false;
    if (done)
        sync_folder(kept.folder);
    return done;
}

}  // namespace

BOOL read_config_lines(LPCWSTR name, DWORD most_bytes, ConfigLineReader reader, void *context)
{
    if (!reader || !keep_paths(name, most_bytes))
        return FALSE;
    int fd = open_regular_file(kept.path.c_str(), O_RDONLY | O_NOFOLLOW, 0);
    if (fd < 0)
        return FALSE;
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_size > static_cast<off_t>(most_bytes)) {
        close(fd);
        return FALSE;
    }
    std::string bytes;
    char chunk[4096];
    ssize_t n;
    while (bytes.size() <= most_bytes &&
           ((n = read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)))
        if (n > 0)
            bytes.append(chunk, static_cast<size_t>(n));
    close(fd);
    if (bytes.size() > most_bytes)
        return FALSE;  // it grew while read
    call_per_line(bytes, reader, context);
    return TRUE;
}

BOOL write_config_lines(LPCWSTR name, DWORD most_bytes, int count, ConfigLineWriter writer,
                        void *context)
{
    if (!writer || !keep_paths(name, most_bytes))
        return FALSE;
    kept.bytes.clear();
    for (int i = 0; i < count; ++i) {
        size_t start = kept.bytes.size();
        if (LPCWSTR line = writer(i, context))
            append_utf8_from_wide(kept.bytes, line);
        for (size_t k = start; k < kept.bytes.size(); ++k)
            if (kept.bytes[k] == '\n' || kept.bytes[k] == '\r')
                kept.bytes[k] = ' ';
        kept.bytes += '\n';
        if (kept.bytes.size() > most_bytes)
            return FALSE;
    }
    return replace_with_kept_bytes();
}
