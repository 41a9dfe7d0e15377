// The file of the glyphs a start drew before its first frame (first_glyphs.h).
// It is only a hint: whatever it holds, a start draws what it draws; a bad
// line costs nothing but the render it would have saved.
#include "platform/gdi/first_glyphs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/gdi/cache_file.h"
#include "platform/gdi/font.h"
#include "platform/regular_file.h"

// Reads one key a line: height, bold flag, hexadecimal code. A line that does not parse or is out
// of range is skipped; a file that cannot be opened gives an empty list.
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
    // Lines read are limited as well as keys kept, so a long file of bad lines ends too. A line
    // longer than the buffer arrives in pieces, each counted and parsed by itself.
    while (keys.size() < first_glyphs_most && lines++ < 4 * static_cast<int>(first_glyphs_most) &&
           std::fgets(line, sizeof line, in)) {
        int height, bold;
        unsigned code;
        char end;
        // The fourth conversion catches the character right after the code, which must end the
        // line: 12 0 41 and a newline parses as height 12, regular, U+0041, while a last line
        // without its newline is dropped.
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

namespace {

// The reader compares this line in full before it takes the rest, so a change of the byte layout
// needs a change here.
const char drawn_glyphs_format[] = "drawn glyphs 1\n";

}  // namespace

// The order of the eight numbers has to match glyphs_of. No coverage length is stored: the reader
// takes width times rows bytes, so coverage must hold exactly that many.
void append_glyph(std::string *bytes, const GlyphKey &key, const Glyph &glyph)
{
    const int numbers[8] = {key.pixel_height, key.bold,     static_cast<int>(key.code),
                            glyph.left,       glyph.top,    glyph.width,
                            glyph.rows,       glyph.advance};
    bytes->append(reinterpret_cast<const char *>(numbers), sizeof numbers);
    bytes->append(glyph.coverage.begin(), glyph.coverage.end());
}

std::vector<KeptGlyph> glyphs_of(const std::string &bytes, size_t at)
{
    std::vector<KeptGlyph> glyphs;
    int numbers[8];
    // at is tested first, because the unsigned subtraction would wrap if it were past the end.
    while (at <= bytes.size() && bytes.size() - at >= sizeof numbers) {
        std::memcpy(numbers, bytes.data() + at, sizeof numbers);
        at += sizeof numbers;
        KeptGlyph kept;
        kept.key = GlyphKey{numbers[0], numbers[1] != 0, static_cast<char32_t>(numbers[2])};
        Glyph &g = kept.glyph;
        g.left = numbers[3];
        g.top = numbers[4];
        g.width = numbers[5];
        g.rows = numbers[6];
        g.advance = numbers[7];
        const int largest = 4 * font_max_pixel_height;
        // A bad record ends the reading, as its sizes are what lead to the next one; the glyphs
        // before it are kept.
        if (numbers[0] < font_min_pixel_height || numbers[0] > font_max_pixel_height ||
            (numbers[1] != 0 && numbers[1] != 1) || numbers[2] < 0 || numbers[2] > 0x10FFFF ||
            g.width < 0 || g.rows < 0 || g.width > largest || g.rows > largest)
            break;
        size_t size = static_cast<size_t>(g.width) * static_cast<size_t>(g.rows);
        if (bytes.size() - at < size)
            break;
        g.coverage.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        glyphs.push_back(std::move(kept));
    }
    return glyphs;
}

// The file: its format's line, the length of drawn_from (an unsigned int)
// and drawn_from, then the glyphs.
std::vector<KeptGlyph> read_drawn_glyphs(const std::string &path, const std::string &drawn_from)
{
    std::string bytes;
    const size_t head = sizeof drawn_glyphs_format - 1;
    unsigned length = 0;
    // The limit is the largest file write_drawn_glyphs makes for this drawn_from. The size test
    // comes first because the memcpy below needs the whole length to be there.
    if (!read_cache_file(path, head + sizeof length + drawn_from.size() + kept_glyphs_most,
                         &bytes) ||
        bytes.size() < head + sizeof length || bytes.compare(0, head, drawn_glyphs_format) != 0)
        return {};
    std::memcpy(&length, bytes.data() + head, sizeof length);
    const size_t at = head + sizeof length;
    // With a 4-byte length and a drawn_from of 100 bytes, the glyphs start at 15 + 4 + 100 = 119.
    // If drawn_from differs at all, none of them is used.
    if (length != drawn_from.size() || bytes.size() - at < length ||
        bytes.compare(at, length, drawn_from) != 0)
        return {};
    return glyphs_of(bytes, at + length);
}

bool write_drawn_glyphs(const std::string &path, const std::string &drawn_from,
                        const std::string &glyph_bytes)
{
    // Refused before anything is written, so the old file stays as it was.
    if (glyph_bytes.size() > kept_glyphs_most)
        return false;
    const unsigned length = static_cast<unsigned>(drawn_from.size());
    std::string bytes = drawn_glyphs_format;
    bytes.append(reinterpret_cast<const char *>(&length), sizeof length);
    bytes += drawn_from;
    bytes += glyph_bytes;
    return replace_cache_file(path, bytes);
}
