// The glyphs the last start drew before its first frame, kept in a small
// file of the cache folder so that the next start can render them while the
// display opens (font_prepare_in_background). One line per glyph: its pixel
// height, 1 for bold or 0, and the character in hexadecimal.
#pragma once

#include <string>
#include <vector>

struct GlyphKey {
    int pixel_height = 0;
    bool bold = false;
    char32_t code = 0;
    bool operator==(const GlyphKey &other) const
    {
        return pixel_height == other.pixel_height && bold == other.bold && code == other.code;
    }
};

// At most this many are read or kept: a first frame draws about a hundred.
const size_t first_glyphs_most = 2048;

// The keys the file lists, in its order; lines that name no glyph (a height
// outside the font cache's range, a code beyond Unicode) are skipped, and a
// missing or unreadable file gives none. Only a regular file is read.
std::vector<GlyphKey> read_first_glyphs(const std::string &path);
// Writes the keys beside the old file and renames the copy over it, making the
// file's folder if it is missing; false when it could not be written.
bool write_first_glyphs(const std::string &path, const std::vector<GlyphKey> &keys);
