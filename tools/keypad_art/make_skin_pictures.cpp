// Draws the five keypad pictures of a shipped skin from its key-map text, in
// one of the looks below, as 24-bit BMP files (calculator-skin then stores them
// in the depth the skin asks for):
//
//   make_skin_pictures LOOK KEYMAP.txt OUT_PREFIX
//
// writes OUT_PREFIX_digits.bmp, OUT_PREFIX_left.bmp, ... OUT_PREFIX_down.bmp.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/keypad_art/canvas_bmp.h"
#include "tools/keypad_art/keypad_drawing.h"
#include "tools/skin_maker/image.h"
#include "tools/skin_maker/key_map_text.h"
#include "tools/skin_maker/operation_names.h"

using namespace keypad_art;

namespace {

struct NamedLook {
    const char *name;
    KeypadLook look;
};

// name         background top, bottom          key fill top, bottom            key edge
//              other labels    layer labels    digits          coverage steps
// Every label at 4.5:1 or more against both ends of its key's fill.
const NamedLook looks[] = {
    {"dark",
     {{40, 42, 50},
      {16, 17, 21},
      {70, 74, 88},
      {42, 45, 54},
      {104, 112, 134},
      {200, 206, 220},
      {255, 190, 90},
      {236, 239, 246},
      16}},
    // four shades and little smoothing, so that 16 colours are enough; the
    // lighter green of the edges is too light for labels, which all take the
    // darkest (the layer's own in bold)
    {"retro",
     {{155, 188, 15},
      {155, 188, 15},
      {139, 172, 15},
      {139, 172, 15},
      {48, 98, 48},
      {15, 56, 15},
      {15, 56, 15},
      {15, 56, 15},
      4}},
    {"programmer",
     {{224, 231, 235},
      {200, 210, 216},
      {252, 253, 253},
      {230, 236, 239},
      {112, 132, 144},
      {70, 80, 88},
      {0, 100, 92},
      {22, 26, 30},
      16}},
};

const KeypadLook *find_look(const char *name)
{
    for (const NamedLook &l : looks)
        if (std::strcmp(l.name, name) == 0)
            return &l.look;
    return nullptr;
}

KeypadLabels labels_of(const skin_maker::SkinKeys &keys)
{
    KeypadLabels labels;
    for (int layer = 0; layer < key_map_layers; ++layer)
        for (int key = 0; key < key_map_keys; ++key) {
            int op = keys.map[layer * key_map_keys + key];
            labels[layer][key] = utf32(skin_maker::operation_picture_label(op).c_str());
        }
    return labels;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_skin_pictures LOOK KEYMAP.txt OUT_PREFIX\n");
        return 2;
    }
    const KeypadLook *look = find_look(argv[1]);
    if (!look) {
        std::fprintf(stderr, "make_skin_pictures: no look named %s\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> text;
    skin_maker::SkinKeys keys = skin_maker::default_skin_keys();
    std::string error;
    if (!skin_maker::read_whole_file(argv[2], &text)) {
        std::perror(argv[2]);
        return 1;
    }
    if (!skin_maker::parse_key_map_text(std::string(text.begin(), text.end()), argv[2], &keys,
                                        &error)) {
        std::fprintf(stderr, "make_skin_pictures: %s\n", error.c_str());
        return 1;
    }
    Fonts fonts;
    if (!open_fonts(&fonts))
        return 1;
    const KeypadLabels labels = labels_of(keys);
    for (int layer = 0; layer < 5; ++layer) {
        Canvas canvas;
        draw_picture(canvas, fonts, labels, *look, layer);
        if (!write_canvas_bmp(std::string(argv[3]) + "_" + picture_names[layer] + ".bmp", canvas,
                              24))
            return 1;
    }
    close_fonts(&fonts);
    return 0;
}
