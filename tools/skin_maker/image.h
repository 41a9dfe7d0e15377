// A picture as the skin maker handles it between reading and writing: rows from
// the top, each pixel 0x00RRGGBB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skin_maker {

const int picture_width = 176;        // the phone screen's width, which every keypad picture has
const int picture_height_max = 4096;  // far above any phone screen; keeps a bad header's size sane

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height, row by row from the top

    uint32_t at(int x, int y) const { return pixels[(size_t)y * width + x]; }
    uint32_t &at(int x, int y) { return pixels[(size_t)y * width + x]; }
};

inline Image blank_image(int width, int height, uint32_t colour = 0)
{
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign((size_t)width * height, colour);
    return image;
}

// Reads a whole file; false when it cannot be opened or read.
bool read_whole_file(const std::string &path, std::vector<uint8_t> *bytes);

}  // namespace skin_maker
