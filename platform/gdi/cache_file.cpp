// The rasteriser's files in the cache folder (cache_file.h).
#include "platform/gdi/cache_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/regular_file.h"
#include "platform/temporary_file.h"

bool read_cache_file(const std::string &path, size_t most, std::string *text)
{
    text->clear();
    int fd = open_regular_file(path.c_str(), O_RDONLY | O_NOFOLLOW, 0);
    if (fd < 0)
        return false;
    struct stat st;
    bool fits = fstat(fd, &st) == 0 && st.st_size >= 0 && static_cast<size_t>(st.st_size) <= most;
    if (fits) {
        // read to the end, and no further than most: the file may grow meanwhile
        char buffer[16384];
        ssize_t n;
        while (fits && (n = read(fd, buffer, sizeof buffer)) > 0) {
            fits = text->size() + static_cast<size_t>(n) <= most;
            text->append(buffer, static_cast<size_t>(n));
        }
        fits = fits && n == 0;
    }
    close(fd);
    if (!fits)
        text->clear();
    return fits;
}

bool replace_cache_file(const std::string &path, const std::string &text)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return false;
    std::string folder = path.substr(0, slash + 1);
    std::string name = path.substr(slash + 1);
    // the cache folder and the program's folder in it, if new
    size_t up = slash > 0 ? path.rfind('/', slash - 1) : std::string::npos;
    if (up != std::string::npos && up > 0)
        mkdir(path.substr(0, up).c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    remove_temporary_leftovers(folder, name + ".", ".tmp");
    std::string tmp;
    int fd = make_temporary_file(folder, name + ".", ".tmp", &tmp);
    if (fd < 0)
        return false;
    // the rename before the close: the lock on the copy lasts until it is in place
    bool written =
        write_whole(fd, text.data(), text.size()) && rename(tmp.c_str(), path.c_str()) == 0;
    close(fd);
    if (!written)
        unlink(tmp.c_str());
    return written;
}
