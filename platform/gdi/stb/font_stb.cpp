// The rasteriser of the web build, behind font_face.h: the page bundles DejaVu
// Sans, regular and bold, beside the program; stb_truetype reads each once and
// renders the glyphs the font cache asks for. There is no font lookup in a
// browser, so a character the faces lack takes their missing-character glyph.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/gdi/font_face.h"
#include "platform/gdi/stb/stb_face.h"

#ifdef CALC_BUILTIN_FACES
// The Windows programs carry the faces inside the .exe (built_in_faces.cpp);
// the names below stand for them.
#include "platform/gdi/built_in/built_in_faces.h"
#endif

namespace {

#ifdef CALC_BUILTIN_FACES
const char *const bundled_files[2] = {
    "<built in>/DejaVuSans.ttf",
    "<built in>/DejaVuSans-Bold.ttf",
};
#else
// Where the web host's file package puts the bundled faces.
const char *const bundled_files[2] = {
    "/fonts/DejaVuSans.ttf",
    "/fonts/DejaVuSans-Bold.ttf",
};
#endif

// The face of a file; the built-in ones are read where the program holds them.
bool load_face(StbFace &face, const std::string &path, bool bold)
{
#ifdef CALC_BUILTIN_FACES
    if (path == bundled_files[bold]) {
        size_t size = 0;
        const uint8_t *bytes = built_in_face_bytes(bold, &size);
        return face.load_in_place(bytes, size);
    }
#else
    (void)bold;
#endif
    // stdio, not a file stream: the Windows program then carries no stream or locale code
    std::vector<uint8_t> bytes;
    if (FILE *in = std::fopen(path.c_str(), "rb")) {
        uint8_t chunk[16384];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
            bytes.insert(bytes.end(), chunk, chunk + n);
        std::fclose(in);
    }
    return !bytes.empty() && face.load(std::move(bytes));
}

struct FontState {
    std::string files[2] = {bundled_files[0], bundled_files[1]};
    std::unique_ptr<StbFace> faces[2];  // regular, bold
    bool faces_tried[2]{};

    void forget_faces()
    {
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
        auto face = std::make_unique<StbFace>();
        if (load_face(*face, s.files[bold], bold))
            s.faces[bold] = std::move(face);
    }
    return s.faces[bold].get();
}

}  // namespace

bool face_metrics(bool bold, int pixel_height, FontMetrics *metrics)
{
    StbFace *face = style_face(bold);
    if (!face)
        return false;
    *metrics = face->metrics(pixel_height);
    return true;
}

bool face_glyph(bool bold, int pixel_height, char32_t code, Glyph *glyph)
{
    StbFace *face = style_face(bold);
    if (!face)
        return false;
    *glyph = face->glyph(code, pixel_height);
    return true;
}

bool face_design_units(long *units_per_em, long *line_units)
{
    StbFace *face = style_face(false);
    if (!face)
        return false;
    *units_per_em = face->units_per_em();
    *line_units = face->ascender() - face->descender();
    return true;
}

// A page has one thread and its faces are already in memory: nothing to start early.
void font_prepare_in_background(const char *) {}
void font_first_frame_shown() {}

void face_use_files(const char *regular_path, const char *bold_path)
{
    FontState &s = state();
    s.forget_faces();
    bool bundled = !regular_path && !bold_path;
    s.files[0] = bundled ? bundled_files[0] : regular_path ? regular_path : "";
    s.files[1] = bundled ? bundled_files[1] : bold_path ? bold_path : "";
}
