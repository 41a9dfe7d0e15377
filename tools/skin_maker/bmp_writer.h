// Writes an Image as a BMP file that the calculator can show as it is stored.
#pragma once

#include "tools/skin_maker/image.h"

namespace skin_maker {

// depth 0: 8 bits with a 256-entry colour table when 256 colours suffice, else
// 24 bits, the two forms that both builds draw. depth 1, 4 or 8 asks for that
// many bits (the picture must have at most 2, 16 or 256 colours), 24 for 24.
// Always uncompressed, bottom-up, with a 40-byte BITMAPINFOHEADER.
bool encode_bmp(const Image &image, int depth, std::vector<uint8_t> *bmp, std::string *error);

// Whether depth is one that encode_bmp takes.
bool is_bmp_depth(int depth);

}  // namespace skin_maker
