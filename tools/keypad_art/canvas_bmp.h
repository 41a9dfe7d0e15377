// A drawn keypad picture written as a BMP file through the skin maker's one
// BMP writer, so both picture tools and calculator-skin store pictures alike.
#pragma once

#include <string>

#include "tools/keypad_art/keypad_drawing.h"

namespace keypad_art {

// Writes the canvas at depth bits per pixel (as encode_bmp takes them); false
// with a message on stderr when the colours do not fit or the file cannot be written.
bool write_canvas_bmp(const std::string &path, const Canvas &canvas, int depth);

// The number of different colours on the canvas.
size_t canvas_colours(const Canvas &canvas);

}  // namespace keypad_art
