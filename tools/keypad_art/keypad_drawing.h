// Drawing of keypad pictures: oval keys in phone order, each with its digit in
// the middle and the labels of its four layers around it. Shared by the tool
// that draws the built-in pictures and the one that draws the shipped skins'.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <string>
#include <vector>

#include "engine/key_map.h"

namespace keypad_art {

const int picture_width = 176;  // the screen width
const int picture_height = 153;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
};

// The colours of a picture. The background and the key fill run from their
// top colour to their bottom colour (the same colour twice: flat).
struct KeypadLook {
    Rgb background, background_bottom;
    Rgb key_fill, key_fill_bottom;
    Rgb key_edge;
    Rgb plain_text;    // labels of the other layers
    Rgb layer_text;    // labels of the picture's own layer
    Rgb digit_text;    // digits on the layer pictures
    int alpha_levels;  // coverage steps of the edges and glyphs; 2: no smoothing
};

struct Canvas {
    std::vector<Rgb> pixels = std::vector<Rgb>(picture_width * picture_height);
    Rgb &at(int x, int y) { return pixels[y * picture_width + x]; }
};

struct Fonts {
    FT_Library library = nullptr;
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;
};
// DejaVu Sans, regular and bold; false (with a message) when they are missing.
bool open_fonts(Fonts *fonts);
void close_fonts(Fonts *fonts);

// The label of each (layer, key): labels[layer - 1][key], key in phone order.
typedef std::array<std::array<std::u32string, key_map_keys>, key_map_layers> KeypadLabels;

std::u32string utf32(const char *utf8);
// A label as drawn: the operators minus and times (-, M-, *, M*) become the
// mathematical signs, which sit on the middle line as + does.
std::u32string label_text(std::u32string label);

// One picture: layer 0 marks the digits, layers 1..4 mark that layer's labels.
void draw_picture(Canvas &canvas, const Fonts &fonts, const KeypadLabels &labels,
                  const KeypadLook &look, int layer);

// Layers in picture order (0 digits, 1 Left, 2 Up, 3 Right, 4 Down): file name parts.
extern const char *const picture_names[5];

}  // namespace keypad_art
