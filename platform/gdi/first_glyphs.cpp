// The file of the glyphs a start drew before its first frame (first_glyphs.h).
// It is only a hint: whatever it holds, a start draws what it draws; a bad
// line costs nothing but the render it would have saved.
#include "platform/gdi/first_glyphs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/gdi/cache_file.h"
#include "platform/gdi/font.h"
#include "platform/regular_file.h"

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
    std::string text;
    char line[32];
    for (size_t i = 0; i < keys.size() && i < first_glyphs_most; ++i) {
        std::snprintf(line, sizeof line, "%d %d %x\n", keys[i].pixel_height, keys[i].bold ? 1 : 0,
                      static_cast<unsigned>(keys[i].code));
        text += line;
    }
    return replace_cache_file(path, text);
}
