// Temporary files made exclusively under unique names and locked by their
// writer, and the cleanup of those whose writer died. A live writer holds its
// file under flock, which dies with it, so a cleanup never takes a file that
// is still being written.
#include "platform/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>

namespace {

const char unique_pattern[] = "XXXXXX";  // mkostemps' unique part: letters and digits
const int temp_attempts = 4;             // a fresh temporary file lost to a cleaner is made again

// prefix, exactly the unique part, then suffix: never another writer's file
// of a longer prefix, nor a file of the user's.
bool is_temporary_of(const std::string &file, const std::string &prefix, const std::string &suffix)
{
    const size_t unique = sizeof unique_pattern - 1;
    if (file.size() != prefix.size() + unique + suffix.size() ||
        file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(prefix.size() + unique, suffix.size(), suffix) != 0)
        return false;
    for (size_t i = prefix.size(); i < prefix.size() + unique; ++i)
        if (!std::isalnum(static_cast<unsigned char>(file[i])))
            return false;
    return true;
}

}  // namespace

void remove_temporary_leftovers(const std::string &folder, const std::string &prefix,
                                const std::string &suffix)
{
    DIR *dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    while (struct dirent *e = readdir(dir)) {
        if (!is_temporary_of(e->d_name, prefix, suffix))
            continue;
        std::string path = folder + e->d_name;
        int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(path.c_str());
        close(fd);
    }
    closedir(dir);
}

bool write_whole(int fd, const char *bytes, size_t size)
{
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

int make_temporary_file(const std::string &folder, const std::string &prefix,
                        const std::string &suffix, std::string *path)
{
    for (int attempt = 0; attempt < temp_attempts; ++attempt) {
        // built in place: no heap call once *path has the room (a write on the way of a key)
        path->assign(folder).append(prefix).append(unique_pattern).append(suffix);
        int fd = mkostemps(path->data(), static_cast<int>(suffix.size()), O_CLOEXEC);
        if (fd < 0)
            return -1;
        // Another writer's cleanup may take the file between its making and
        // the lock; then it is gone (no links left) and a new one is made.
        // (A file system without locks gives neither writer nor cleanup a lock.)
        struct stat st;
        bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        if (locked && fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        unlink(path->c_str());  // the name is ours alone: gone already, or going with the cleanup
        close(fd);
    }
    return -1;
}

// Every folder from the file system's root down to path (which ends with '/').
bool make_folder_path(const std::string &path)
{
    for (size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1))
        if (mkdir(path.substr(0, end + 1).c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    return true;
}

void sync_folder(const std::string &folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);  // makes the rename itself survive a power cut
        close(fd);
    }
}
