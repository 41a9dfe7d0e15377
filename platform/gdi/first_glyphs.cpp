// The file of the glyphs a start drew before its first frame (first_glyphs.h).
// It is only a hint: whatever it holds, a start draws what it draws; a bad
// line costs nothing but the render it would have saved.
#include "platform/gdi/first_glyphs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/gdi/font.h"
#include "platform/regular_file.h"
#include "platform/temporary_file.h"

std::vector<GlyphKey> read_first_glyphs(const std::string &path)
{
    std::vector<GlyphKey> keys;
    int fd = open_regular_file(path.c_str(), O_RDONLY, 0);
    FILE *in = fd < 0 ? nullptr : fdopen(fd, "r");
    if (!in) {
        if (fd >= 0)
            close(fd);
        return keys;
    }
    char line[64];
    int lines = 0;
    while (keys.size() < first_glyphs_most && lines++ < 4 * static_cast<int>(first_glyphs_most) &&
           std::fgets(line, sizeof line, in)) {
        int height, bold;
        unsigned code;
        char end;
        if (std::sscanf(line, "%d %d %x%c", &height, &bold, &code, &end) != 4 ||
            (end != '\n' && end != '\r'))
            continue;
        if (height < font_min_pixel_height || height > font_max_pixel_height ||
            (bold != 0 && bold != 1) || code > 0x10FFFF)
            continue;
        keys.push_back(GlyphKey{height, bold == 1, static_cast<char32_t>(code)});
    }
    std::fclose(in);
    return keys;
}

bool write_first_glyphs(const std::string &path, const std::vector<GlyphKey> &keys)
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
    FILE *out = fd < 0 ? nullptr : fdopen(fd, "w");
    if (!out) {
        if (fd >= 0) {
            close(fd);
            unlink(tmp.c_str());
        }
        return false;
    }
    bool written = true;
    for (size_t i = 0; i < keys.size() && i < first_glyphs_most && written; ++i)
        written = std::fprintf(out, "%d %d %x\n", keys[i].pixel_height, keys[i].bold ? 1 : 0,
                               static_cast<unsigned>(keys[i].code)) > 0;
    // the rename before the close: the lock on the copy lasts until it is in place
    written = std::fflush(out) == 0 && written && rename(tmp.c_str(), path.c_str()) == 0;
    std::fclose(out);
    if (!written)
        unlink(tmp.c_str());
    return written;
}
