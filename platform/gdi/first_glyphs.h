// The glyphs the last start drew before its first frame, kept in a small
// file of the cache folder so that the next start can render them while the
// display opens (font_prepare_in_background). One line per glyph: its pixel
// height, 1 for bold or 0, and the character in hexadecimal. Beside it the
// glyphs as drawn, for a start that loads the faces they were drawn from.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/font.h"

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

// Glyphs as bytes, for the helper's pipe and the file of drawn glyphs: per
// glyph its key, the glyph's five numbers (ints) and its coverage bytes.
void append_glyph(std::string *bytes, const GlyphKey &key, const Glyph &glyph);
// The glyphs of bytes from at on, in order, up to the first that is cut short
// or names no glyph (a size out of range, a map larger than any drawn).
struct KeptGlyph {
    GlyphKey key;
    Glyph glyph;
};
std::vector<KeptGlyph> glyphs_of(const std::string &bytes, size_t at);
// At most this many bytes of glyphs are sent or read: a first frame's are
// some tens of kilobytes.
const size_t kept_glyphs_most = 4 << 20;

// The file of drawn glyphs holds, before them, what they were drawn from
// (drawn_from: the faces' files as they were, FreeType's version, the
// program): its glyphs are read only for the same. None for a missing,
// damaged or other file; only a regular file is read.
std::vector<KeptGlyph> read_drawn_glyphs(const std::string &path, const std::string &drawn_from);
bool write_drawn_glyphs(const std::string &path, const std::string &drawn_from,
                        const std::string &glyph_bytes);
