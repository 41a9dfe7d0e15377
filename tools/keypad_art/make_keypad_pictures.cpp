// Draws the five keypad pictures of the built-in skin from the built-in key map
// and writes them as 8-bit BMP files: make_keypad_pictures [OUTPUT_FOLDER].
// Run by hand when the key map or the look changes; the files are kept in res/
// so that a build needs neither this tool nor any font.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/key_map.h"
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

void put16(std::vector<uint8_t> &out, unsigned v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<uint8_t> &out, unsigned v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// 8 bits per pixel, 256-entry colour table, bottom-up rows, with its file header.
bool write_bmp(const std::string &path, Canvas &canvas)
{
    std::map<uint32_t, int> index;
    std::vector<uint32_t> table;
    for (const Rgb &p : canvas.pixels) {
        uint32_t key = (p.r << 16) | (p.g << 8) | p.b;
        if (index.count(key))
            continue;
        if (table.size() == 256) {
            std::fprintf(stderr, "%s: more than 256 colours\n", path.c_str());
            return false;
        }
        index[key] = (int)table.size();
        table.push_back(key);
    }
    table.resize(256, 0);

    const unsigned table_bytes = 256 * 4, image_bytes = picture_width * picture_height;
    const unsigned off_bits = 14 + 40 + table_bytes;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, off_bits + image_bytes);
    put32(out, 0);
    put32(out, off_bits);
    put32(out, 40);              // biSize
    put32(out, picture_width);   // biWidth
    put32(out, picture_height);  // biHeight: positive, bottom-up
    put16(out, 1);               // biPlanes
    put16(out, 8);               // biBitCount
    put32(out, 0);               // biCompression BI_RGB
    put32(out, image_bytes);     // biSizeImage
    put32(out, 2835);            // 72 dpi
    put32(out, 2835);
    put32(out, 256);  // biClrUsed
    put32(out, 0);    // biClrImportant
    for (uint32_t c : table) {
        out.push_back(c & 0xFF);
        out.push_back((c >> 8) & 0xFF);
        out.push_back((c >> 16) & 0xFF);
        out.push_back(0);
    }
    // 176 bytes a row is already a multiple of 4: no row padding.
    for (int y = picture_height - 1; y >= 0; --y)
        for (int x = 0; x < picture_width; ++x) {
            const Rgb &p = canvas.at(x, y);
            out.push_back((uint8_t)index[(p.r << 16) | (p.g << 8) | p.b]);
        }

    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::perror(path.c_str());
        return false;
    }
    std::printf("%s: %zu colours\n", path.c_str(), index.size());
    return true;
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
        if (!write_bmp(folder + "/keypad_" + picture_names[layer] + ".bmp", canvas))
            return 1;
    }
    close_fonts(&fonts);
    return 0;
}
