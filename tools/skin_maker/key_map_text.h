// The key-map text: a skin's key map and display colours as a small text file.
//
//     # a comment runs to the end of its line
//     background D2DDF2                       display colours, RRGGBB
//     text       000000
//     left  ln log2 lg exp pow2 pow10 sqrt cbrt root square cube power
//     up    ...                               twelve keys in phone order,
//     right ...                               1 2 3 4 5 6 7 8 9 * 0 #, each an
//     down  ...                               operation name or index 0 ... 74
//
// A layer's keys may go on over the lines that follow. A layer or colour left
// out keeps its default: the built-in skin's.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/key_map.h"

namespace skin_maker {

const uint32_t default_background = 0xD2DDF2;  // the built-in keypad's display colour
const uint32_t default_text = 0x000000;

struct SkinKeys {
    std::array<uint8_t, key_map_size> map;
    uint32_t background = default_background;  // 0xRRGGBB
    uint32_t text = default_text;
};

// The built-in key map and colours.
SkinKeys default_skin_keys();
// Reads key-map text over *keys. source names the text in messages. On failure
// *error is one line, "source:line: what is wrong", and *keys is left alone.
bool parse_key_map_text(const std::string &text, const std::string &source, SkinKeys *keys,
                        std::string *error);
// The text that parse_key_map_text reads back to the same keys.
std::string format_key_map_text(const SkinKeys &keys);
// RRGGBB, six hexadecimal digits.
bool parse_colour(const std::string &word, uint32_t *colour);
std::string format_colour(uint32_t colour);

}  // namespace skin_maker
