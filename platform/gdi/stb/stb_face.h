// A TrueType face read with stb_truetype that gives FreeType's numbers: the
// scale, line metrics and advances are computed in FreeType's fixed-point steps
// from the same tables, so text laid out with it takes the room it takes on the
// desktop. Only the anti-aliasing of the glyphs differs (no hinting here).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/font.h"

class StbFace {
public:
    StbFace();
    ~StbFace();
    StbFace(const StbFace &) = delete;
    StbFace &operator=(const StbFace &) = delete;

    // Takes the bytes of a font file; false when they are not a usable TrueType face.
    bool load(std::vector<uint8_t> bytes);
    // The same for bytes that outlive the face (the faces built into the
    // program), read where they are: a copy would make every page of them resident.
    bool load_in_place(const uint8_t *bytes, size_t size);
    bool loaded() const { return loaded_; }

    FontMetrics metrics(int pixel_height) const;
    // The glyph of code (the face's missing-character glyph when it has none).
    Glyph glyph(char32_t code, int pixel_height) const;
    bool has_char(char32_t code) const;

    int units_per_em() const { return units_per_em_; }
    int ascender() const { return ascender_; }    // font units, hhea
    int descender() const { return descender_; }  // font units, negative below the baseline

private:
    long scale(int pixel_height) const;  // 16.16, font units to 26.6 pixels

    struct Info;
    std::unique_ptr<Info> info_;
    std::vector<uint8_t> owned_;  // the file's bytes, when they were handed over
    bool loaded_ = false;
    int units_per_em_ = 0;
    int ascender_ = 0;
    int descender_ = 0;
    int underline_position_ = 0;  // post table, font units
    int underline_thickness_ = 0;
};
