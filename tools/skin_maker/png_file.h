// PNG files through libpng: reading pictures of any PNG kind, writing RGB ones.
#pragma once

#include "tools/skin_maker/image.h"

namespace skin_maker {

// Reads a PNG file of any colour type and depth. Transparent pixels are laid
// over matte (0xRRGGBB), the colour the picture will stand on. Pictures not
// picture_width wide are refused before their pixels are read.
bool read_png(const std::vector<uint8_t> &bytes, uint32_t matte, Image *image, std::string *error);
// Reads a PNG file of any size (screen captures in tests).
bool read_png_any_size(const std::string &path, Image *image, std::string *error);
bool write_png(const std::string &path, const Image &image, std::string *error);

}  // namespace skin_maker
