// Keypad picture drawing with FreeType: antialiased ovals and labels, blended in
// a fixed number of coverage steps so that a picture keeps within a palette.
#include "tools/keypad_art/keypad_drawing.h"

#include <cmath>
#include <cstdio>

namespace keypad_art {

namespace {

const int key_columns = 3;
const int key_rows = 4;

// What the key itself types, in phone order: * is the decimal point, # the exponent.
const char *const key_faces[key_map_keys] = {"1", "2", "3", "4", "5", "6",
                                             "7", "8", "9", ".", "0", "E"};

const char *const font_regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char *const font_bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

const int label_px = 9;   // label glyph size in pixels
const int digit_px = 13;  // digit glyph size

Rgb blend(Rgb under, Rgb over, int level, int levels)  // level 0 .. levels - 1
{
    int d = levels - 1;
    return {(under.r * (d - level) + over.r * level + d / 2) / d,
            (under.g * (d - level) + over.g * level + d / 2) / d,
            (under.b * (d - level) + over.b * level + d / 2) / d};
}

int level_of(double coverage, int levels) { return (int)std::lround(coverage * (levels - 1)); }

// The colour of a top-to-bottom run at row y of rows.
Rgb gradient(Rgb top, Rgb bottom, double y, double rows)
{
    double t = rows > 0 ? std::fmin(std::fmax(y / rows, 0.0), 1.0) : 0;
    return {(int)std::lround(top.r + (bottom.r - top.r) * t),
            (int)std::lround(top.g + (bottom.g - top.g) * t),
            (int)std::lround(top.b + (bottom.b - top.b) * t)};
}

// An oval key: a ring of key_edge around the fill, antialiased by 4x4 samples.
void draw_key(Canvas &canvas, const KeypadLook &look, double cx, double cy, double rx, double ry)
{
    const double ring = 1.3;
    const int levels = look.alpha_levels;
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
            Rgb fill = gradient(look.key_fill, look.key_fill_bottom, y - (cy - ry), 2 * ry);
            Rgb p = blend(canvas.at(x, y), look.key_edge, level_of(outer / 16.0, levels), levels);
            canvas.at(x, y) = blend(p, fill, level_of(inner / 16.0, levels), levels);
        }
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
               Rgb colour, int levels)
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
                int level = level_of(cover / 255.0, levels);
                if (level)
                    canvas.at(px_x, px_y) = blend(canvas.at(px_x, px_y), colour, level, levels);
            }
        x += (int)(g->advance.x >> 6);
    }
}

enum Align { AlignLeft, AlignCentre, AlignRight };

void draw_label(Canvas &canvas, FT_Face face, int px, const std::u32string &t, int x, int baseline,
                Align align, Rgb colour, int levels)
{
    int w = text_width(face, t, px);
    int left = align == AlignLeft ? x : align == AlignCentre ? x - w / 2 : x - w;
    draw_text(canvas, face, t, px, left, baseline, colour, levels);
}

}  // namespace

const char *const picture_names[5] = {"digits", "left", "up", "right", "down"};

bool open_fonts(Fonts *fonts)
{
    if (FT_Init_FreeType(&fonts->library) != 0 ||
        FT_New_Face(fonts->library, font_regular, 0, &fonts->regular) != 0 ||
        FT_New_Face(fonts->library, font_bold, 0, &fonts->bold) != 0) {
        std::fprintf(stderr, "cannot open the DejaVu Sans fonts (fonts-dejavu-core)\n");
        return false;
    }
    return true;
}

void close_fonts(Fonts *fonts)
{
    FT_Done_Face(fonts->regular);
    FT_Done_Face(fonts->bold);
    FT_Done_FreeType(fonts->library);
}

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

std::u32string label_text(std::u32string out)
{
    if (!out.empty() && out.back() == U'-')
        out.back() = U'\u2212';
    if (!out.empty() && out.back() == U'*')
        out.back() = U'\u2217';
    return out;
}

void draw_picture(Canvas &canvas, const Fonts &fonts, const KeypadLabels &labels,
                  const KeypadLook &look, int layer)
{
    for (int y = 0; y < picture_height; ++y)
        for (int x = 0; x < picture_width; ++x)
            canvas.at(x, y) =
                gradient(look.background, look.background_bottom, y, picture_height - 1);
    const int levels = look.alpha_levels;
    const double cell_w = (double)picture_width / key_columns;
    const double cell_h = (double)picture_height / key_rows;
    for (int key = 0; key < key_map_keys; ++key) {
        int column = key % key_columns, row = key / key_columns;
        double x0 = column * cell_w, y0 = row * cell_h;
        double cx = x0 + cell_w / 2, cy = y0 + cell_h / 2;
        draw_key(canvas, look, cx, cy, cell_w / 2 - 1.5, cell_h / 2 - 1.0);

        auto label = [&](int label_layer) { return label_text(labels[label_layer - 1][key]); };
        auto face = [&](int label_layer) {
            return label_layer == layer ? fonts.bold : fonts.regular;
        };
        auto colour = [&](int label_layer) {
            return label_layer == layer ? look.layer_text : look.plain_text;
        };

        int icx = (int)std::lround(cx), icy = (int)std::lround(cy);
        // digit in the middle
        draw_label(canvas, layer == 0 ? fonts.bold : fonts.regular, digit_px, utf32(key_faces[key]),
                   icx, icy + 5, AlignCentre, layer == 0 ? look.layer_text : look.digit_text,
                   levels);
        // Up above, Down below, Left and Right beside the digit
        draw_label(canvas, face(2), label_px, label(2), icx, icy - 8, AlignCentre, colour(2),
                   levels);
        draw_label(canvas, face(4), label_px, label(4), icx, icy + 14, AlignCentre, colour(4),
                   levels);
        draw_label(canvas, face(1), label_px, label(1), icx - 7, icy + 4, AlignRight, colour(1),
                   levels);
        draw_label(canvas, face(3), label_px, label(3), icx + 7, icy + 4, AlignLeft, colour(3),
                   levels);
    }
}

}  // namespace keypad_art
