// The skin file: key map, two display colours, five length-prefixed BMP files.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/skin_maker/key_map_text.h"

namespace skin_maker {

const int skin_pictures = 5;  // digits, then the layers Left, Up, Right, Down
extern const char *const skin_picture_names[skin_pictures];

typedef std::array<std::vector<uint8_t>, skin_pictures> SkinBmps;  // empty: no picture

std::vector<uint8_t> build_skin(const SkinKeys &keys, const SkinBmps &bmps);

// What --dump tells of a skin file's sections.
struct SectionSummary {
    bool present = false;  // the file holds the section's length
    uint32_t length = 0;
    std::string description;  // "176 x 153, 8 bits, 256 colours", "cut short", ...
};

// Reads the key map and colours, and describes the sections; false (with
// *error) only when the file is too short for the key map and colours.
bool read_skin(const std::vector<uint8_t> &bytes, SkinKeys *keys,
               std::array<SectionSummary, skin_pictures> *sections, std::string *error);

}  // namespace skin_maker
