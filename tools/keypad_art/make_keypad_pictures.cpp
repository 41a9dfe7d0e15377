// Draws the five keypad pictures of the built-in skin from the built-in key map
// and writes them as 8-bit BMP files: make_keypad_pictures [OUTPUT_FOLDER].
// Run by hand when the key map or the look changes; the files are kept in res/
// so that a build needs neither this tool nor any font.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/key_map.h"
#include "tools/keypad_art/canvas_bmp.h"
#include "tools/keypad_art/keypad_drawing.h"

using namespace keypad_art;

namespace {

// The pixel at (5, 5) becomes the display background of the built-in skin.
const Rgb background = {210, 221, 242};
// clang-format off
const KeypadLook builtin_look = {
    background, background,
    {246, 248, 253}, {246, 248, 253},  // key fill
    {118, 134, 170},                   // key edge
    {58, 62, 74},                      // labels of the other layers
    {0, 48, 205},                      // labels of the picture's own layer
    {20, 22, 28},                      // digits on the layer pictures
    16,                                // coverage steps; keeps the colours within one palette
};
// clang-format on

std::u32string wide_label(const WCHAR *label)
{
    std::u32string out;
    for (const WCHAR *p = label; *p; ++p) {
        char32_t c = *p;
        if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (*++p - 0xDC00);
        out += c;
    }
    return out;
}

KeypadLabels builtin_labels()
{
    KeypadLabels labels;
    for (int layer = 0; layer < key_map_layers; ++layer)
        for (int key = 0; key < key_map_keys; ++key)
            labels[layer][key] =
                wide_label(OperationTable[builtin_key_map[layer * key_map_keys + key]].label);
    return labels;
}

}  // namespace

int main(int argc, char **argv)
{
    std::string folder = argc > 1 ? argv[1] : "res";
    Fonts fonts;
    if (!open_fonts(&fonts))
        return 1;
    const KeypadLabels labels = builtin_labels();
    for (int layer = 0; layer < 5; ++layer) {
        Canvas canvas;
        draw_picture(canvas, fonts, labels, builtin_look, layer);
        if (!(canvas.at(5, 5) == background)) {
            std::fprintf(stderr, "a key covers the pixel (5, 5) that gives the display colour\n");
            return 1;
        }
        std::string path = folder + "/keypad_" + picture_names[layer] + ".bmp";
        // 8 bits: the built-in pictures are palette pictures, and more colours is an error
        if (!write_canvas_bmp(path, canvas, 8))
            return 1;
        std::printf("%s: %zu colours\n", path.c_str(), canvas_colours(canvas));
    }
    close_fonts(&fonts);
    return 0;
}
