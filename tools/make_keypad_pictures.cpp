// Draws the five keypad pictures of the built-in skin from the built-in key map
// and writes them as 8-bit BMP files: make_keypad_pictures [OUTPUT_FOLDER].
// Run by hand when the key map or the look changes; the files are kept in res/
// so that a build needs neither this tool nor any font.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/key_map.h"

namespace {

const int picture_width = 176;   // the screen width
const int picture_height = 153;
const int key_columns = 3;
const int key_rows = 4;

struct Rgb {
    int r, g, b;
};

// The pixel at (5, 5) becomes the display background of the built-in skin.
const Rgb background = {210, 221, 242};
const Rgb key_fill = {246, 248, 253};
const Rgb key_edge = {118, 134, 170};
const Rgb plain_text = {58, 62, 74};     // labels of the other layers
const Rgb layer_text = {0, 48, 205};     // labels of the picture's own layer
const Rgb digit_text = {20, 22, 28};     // digits on the layer pictures

const int alpha_levels = 16;  // coverage steps; keeps the colours within one palette

// What the key itself types, in phone order: * is the decimal point, # the exponent.
const char *const key_faces[key_map_keys] = {"1", "2", "3", "4", "5", "6",
                                               "7", "8", "9", ".", "0", "E"};

// Layers in picture order (0 digits, 1 Left, 2 Up, 3 Right, 4 Down) and their files.
const char *const picture_files[5] = {"keypad_digits.bmp", "keypad_left.bmp", "keypad_up.bmp",
                                      "keypad_right.bmp", "keypad_down.bmp"};

const char *const font_regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char *const font_bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

const int label_px = 9;   // label glyph size in pixels
const int digit_px = 13;  // digit glyph size

struct Canvas {
    std::vector<Rgb> pixels = std::vector<Rgb>(picture_width * picture_height, background);
    Rgb &at(int x, int y) { return pixels[y * picture_width + x]; }
};

Rgb blend(Rgb under, Rgb over, int level)  // level 0 .. alpha_levels - 1
{
    int d = alpha_levels - 1;
    return {(under.r * (d - level) + over.r * level + d / 2) / d,
            (under.g * (d - level) + over.g * level + d / 2) / d,
            (under.b * (d - level) + over.b * level + d / 2) / d};
}

int level_of(double coverage) { return (int)std::lround(coverage * (alpha_levels - 1)); }

// An oval key: filled with key_fill, a ring of key_edge, antialiased by 4x4 samples.
void draw_key(Canvas &canvas, double cx, double cy, double rx, double ry)
{
    const double ring = 1.3;
    for (int y = (int)(cy - ry) - 1; y <= (int)(cy + ry) + 1; ++y)
        for (int x = (int)(cx - rx) - 1; x <= (int)(cx + rx) + 1; ++x) {
            if (x < 0 || y < 0 || x >= picture_width || y >= picture_height)
                continue;
            int outer = 0, inner = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    double px = x + (sx + 0.5) / 4 - cx, py = y + (sy + 0.5) / 4 - cy;
                    double o = (px * px) / (rx * rx) + (py * py) / (ry * ry);
                    double ix = rx - ring, iy = ry - ring;
                    double i = (px * px) / (ix * ix) + (py * py) / (iy * iy);
                    outer += o <= 1;
                    inner += i <= 1;
                }
            if (outer == 0)
                continue;
            // Edge over the background, then the fill over the edge.
            Rgb p = blend(background, key_edge, level_of(outer / 16.0));
            canvas.at(x, y) = blend(p, key_fill, level_of(inner / 16.0));
        }
}

struct Fonts {
    FT_Library library = nullptr;
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;
};

std::u32string utf32(const char *s)
{
    std::u32string out;
    for (const unsigned char *p = (const unsigned char *)s; *p;) {
        char32_t c = *p++;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra)
            c &= 0x3F >> extra;
        while (extra-- && *p)
            c = (c << 6) | (*p++ & 0x3F);
        out += c;
    }
    return out;
}

// A label of the key map, with the operators minus and times (-, M-, *, M*)
// drawn as the mathematical signs, which sit on the middle line as + does.
std::u32string label_text(const WCHAR *label)
{
    std::u32string out;
    for (const WCHAR *p = label; *p; ++p) {
        char32_t c = *p;
        if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (*++p - 0xDC00);
        out += c;
    }
    if (!out.empty() && out.back() == U'-')
        out.back() = U'\u2212';
    if (!out.empty() && out.back() == U'*')
        out.back() = U'\u2217';
    return out;
}

// The modifier letters x and y of the labels are tiny in the font; they are
// drawn as a smaller x or y raised to the height of a superscript.
struct Glyph {
    char32_t c;
    int px;     // glyph size
    int raise;  // pixels above the baseline
};

Glyph glyph_of(char32_t c, int px)
{
    if (c == 0x02E3)
        return {U'x', px * 3 / 4, px * 2 / 5};
    if (c == 0x02B8)
        return {U'y', px * 3 / 4, px * 2 / 5};
    return {c, px, 0};
}

// Width of a text in pixels.
int text_width(FT_Face face, const std::u32string &text, int px)
{
    int width = 0;
    for (char32_t c : text) {
        Glyph g = glyph_of(c, px);
        FT_Set_Pixel_Sizes(face, 0, g.px);
        if (FT_Load_Char(face, g.c, FT_LOAD_DEFAULT) == 0)
            width += (int)(face->glyph->advance.x >> 6);
    }
    return width;
}

// Draws text with its left edge at x and its baseline at y.
void draw_text(Canvas &canvas, FT_Face face, const std::u32string &text, int px, int x, int y,
               Rgb colour)
{
    for (char32_t c : text) {
        Glyph glyph = glyph_of(c, px);
        FT_Set_Pixel_Sizes(face, 0, glyph.px);
        if (FT_Get_Char_Index(face, glyph.c) == 0)
            std::fprintf(stderr, "warning: no glyph for U+%04X\n", (unsigned)glyph.c);
        if (FT_Load_Char(face, glyph.c, FT_LOAD_RENDER) != 0)
            continue;
        FT_GlyphSlot g = face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                int px_x = x + g->bitmap_left + (int)col;
                int px_y = y - glyph.raise - g->bitmap_top + (int)row;
                if (px_x < 0 || px_y < 0 || px_x >= picture_width || px_y >= picture_height)
                    continue;
                int cover = g->bitmap.buffer[row * g->bitmap.pitch + col];
                int level = level_of(cover / 255.0);
                if (level)
                    canvas.at(px_x, px_y) = blend(canvas.at(px_x, px_y), colour, level);
            }
        x += (int)(g->advance.x >> 6);
    }
}

enum Align { AlignLeft, AlignCentre, AlignRight };

void draw_label(Canvas &canvas, FT_Face face, int px, const std::u32string &t, int x,
                int baseline, Align align, Rgb colour)
{
    int w = text_width(face, t, px);
    int left = align == AlignLeft ? x : align == AlignCentre ? x - w / 2 : x - w;
    draw_text(canvas, face, t, px, left, baseline, colour);
}

// One picture: layer 0 marks the digits, layers 1..4 mark that layer's labels.
void draw_picture(Canvas &canvas, const Fonts &fonts, int layer)
{
    const double cell_w = (double)picture_width / key_columns;
    const double cell_h = (double)picture_height / key_rows;
    for (int key = 0; key < key_map_keys; ++key) {
        int column = key % key_columns, row = key / key_columns;
        double x0 = column * cell_w, y0 = row * cell_h;
        double cx = x0 + cell_w / 2, cy = y0 + cell_h / 2;
        draw_key(canvas, cx, cy, cell_w / 2 - 1.5, cell_h / 2 - 1.0);

        auto label = [&](int label_layer) {
            return label_text(operation_labels[builtin_key_map[(label_layer - 1) * key_map_keys + key]]);
        };
        auto face = [&](int label_layer) { return label_layer == layer ? fonts.bold : fonts.regular; };
        auto colour = [&](int label_layer) { return label_layer == layer ? layer_text : plain_text; };

        int icx = (int)std::lround(cx), icy = (int)std::lround(cy);
        // digit in the middle
        draw_label(canvas, layer == 0 ? fonts.bold : fonts.regular, digit_px, utf32(key_faces[key]), icx,
                   icy + 5, AlignCentre, layer == 0 ? layer_text : digit_text);
        // Up above, Down below, Left and Right beside the digit
        draw_label(canvas, face(2), label_px, label(2), icx, icy - 8, AlignCentre, colour(2));
        draw_label(canvas, face(4), label_px, label(4), icx, icy + 14, AlignCentre, colour(4));
        draw_label(canvas, face(1), label_px, label(1), icx - 7, icy + 4, AlignRight, colour(1));
        draw_label(canvas, face(3), label_px, label(3), icx + 7, icy + 4, AlignLeft, colour(3));
    }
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
    put32(out, 256);             // biClrUsed
    put32(out, 0);               // biClrImportant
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
    if (FT_Init_FreeType(&fonts.library) != 0 ||
        FT_New_Face(fonts.library, font_regular, 0, &fonts.regular) != 0 ||
        FT_New_Face(fonts.library, font_bold, 0, &fonts.bold) != 0) {
        std::fprintf(stderr, "cannot open the DejaVu Sans fonts (fonts-dejavu-core)\n");
        return 1;
    }
    for (int layer = 0; layer < 5; ++layer) {
        Canvas canvas;
        draw_picture(canvas, fonts, layer);
        if (canvas.at(5, 5).r != background.r || canvas.at(5, 5).g != background.g ||
            canvas.at(5, 5).b != background.b) {
            std::fprintf(stderr, "a key covers the pixel (5, 5) that gives the display colour\n");
            return 1;
        }
        if (!write_bmp(folder + "/" + picture_files[layer], canvas))
            return 1;
    }
    FT_Done_Face(fonts.regular);
    FT_Done_Face(fonts.bold);
    FT_Done_FreeType(fonts.library);
    return 0;
}
