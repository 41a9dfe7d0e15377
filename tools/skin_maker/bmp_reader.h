// Reads a BMP file of any common kind into an Image.
#pragma once

#include "tools/skin_maker/image.h"

namespace skin_maker {

// Decodes the bytes of a BMP file: 1, 4, 8, 16, 24 or 32 bits per pixel,
// uncompressed, run-length coded (4 and 8 bits) or with bit fields (16 and 32
// bits), rows bottom-up or top-down, with any of the usual info headers. On
// failure *error says why in a few words and image is left alone.
bool decode_bmp(const std::vector<uint8_t> &bytes, Image *image, std::string *error);

}  // namespace skin_maker
