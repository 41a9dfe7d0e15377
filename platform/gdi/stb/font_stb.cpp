// Font faces and the glyph cache of the web build, behind font.h: the page bundles
// DejaVu Sans, regular and bold, beside the program; stb_truetype reads each once
// and each glyph is rendered once per size. There is no font lookup in a browser,
// so a character the faces lack takes their missing-character glyph.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gdi/font.h"
#include "platform/gdi/stb/stb_face.h"

namespace {

// Where the web host's file package puts the bundled faces.
const char *const bundled_files[2] = {
    "/fonts/DejaVuSans.ttf",
    "/fonts/DejaVuSans-Bold.ttf",
};

struct FontState {
    std::string files[2] = {bundled_files[0], bundled_files[1]};
    std::unique_ptr<StbFace> faces[2];  // regular, bold
    bool faces_tried[2]{};
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::unordered_map<uint64_t, FontMetrics> metrics;

    void forget_faces()
    {
        glyphs.clear();
        metrics.clear();
        for (int i = 0; i < 2; ++i) {
            faces[i].reset();
            faces_tried[i] = false;
        }
    }
};

FontState &state()
{
    static FontState s;
    return s;
}

StbFace *style_face(bool bold)
{
    FontState &s = state();
    if (!s.faces_tried[bold]) {
        s.faces_tried[bold] = true;
        std::ifstream in(s.files[bold], std::ios::binary);
        auto face = std::make_unique<StbFace>();
        if (in && face->load(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})))
            s.faces[bold] = std::move(face);
    }
    return s.faces[bold].get();
}

int clamp_height(int pixel_height)
{
    return std::clamp(pixel_height, font_min_pixel_height, font_max_pixel_height);
}

uint64_t style_key(TextFont font)
{
    return (static_cast<uint64_t>(clamp_height(font.pixel_height)) << 1) | (font.bold ? 1 : 0);
}

int line_height_at(int pixel_height)
{
    const FontMetrics *m = font_metrics(TextFont{pixel_height, false});
    return m ? m->ascent + m->descent : 0;
}

}  // namespace

const FontMetrics *font_metrics(TextFont font)
{
    FontState &s = state();
    uint64_t key = style_key(font);
    auto known = s.metrics.find(key);
    if (known != s.metrics.end())
        return &known->second;
    StbFace *face = style_face(font.bold);
    if (!face)
        return nullptr;
    return &s.metrics.emplace(key, face->metrics(clamp_height(font.pixel_height))).first->second;
}

const Glyph *font_glyph(TextFont font, char32_t code)
{
    FontState &s = state();
    uint64_t key = (style_key(font) << 21) | (code & 0x1FFFFF);
    auto known = s.glyphs.find(key);
    if (known != s.glyphs.end())
        return &known->second;
    StbFace *face = style_face(font.bold);
    if (!face)
        return nullptr;
    Glyph glyph = face->glyph(code, clamp_height(font.pixel_height));
    return &s.glyphs.emplace(key, std::move(glyph)).first->second;
}

int font_pixel_height_for_cell(int cell_height)
{
    // The same search as the desktop's, over the same line heights.
    StbFace *face = style_face(false);
    long cell_units = face ? face->ascender() - face->descender() : 0;
    if (cell_units <= 0)
        return clamp_height(cell_height);
    long em = face->units_per_em();
    int height = clamp_height(static_cast<int>((cell_height * em + cell_units / 2) / cell_units));
    while (height > font_min_pixel_height && line_height_at(height) > cell_height)
        --height;
    while (height < font_max_pixel_height && line_height_at(height + 1) <= cell_height)
        ++height;
    return height;
}

// A page has one thread and its faces are already in memory: nothing to start early.
void font_prepare_in_background() {}

void text_use_font_files(const char *regular_path, const char *bold_path)
{
    FontState &s = state();
    s.forget_faces();
    bool bundled = !regular_path && !bold_path;
    s.files[0] = bundled ? bundled_files[0] : regular_path ? regular_path : "";
    s.files[1] = bundled ? bundled_files[1] : bold_path ? bold_path : "";
}
