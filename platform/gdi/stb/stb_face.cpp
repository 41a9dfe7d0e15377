// A TrueType face through stb_truetype with FreeType's sizes: FreeType sizes a
// face in 16.16 and 26.6 fixed point (the scale from the pixels per em, the line
// metrics rounded outwards to whole pixels, advances scaled without hinting); the
// same steps here give the same numbers.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/stb/stb_face.h"

struct StbFace::Info {
    stbtt_fontinfo font{};
};

namespace {

// FreeType's rounding fixed-point helpers, signs handled as it does.
long mul_fix(long a, long b)
{
    long sign = (a < 0) != (b < 0) ? -1 : 1;
    long long product = static_cast<long long>(std::labs(a)) * std::labs(b);
    return sign * static_cast<long>((product + 0x8000) >> 16);
}

long div_fix(long a, long b)
{
    if (b == 0)
        return 0x7FFFFFFF;
    long sign = (a < 0) != (b < 0) ? -1 : 1;
    long long q =
        ((static_cast<long long>(std::labs(a)) << 16) + (std::labs(b) >> 1)) / std::labs(b);
    return sign * static_cast<long>(q);
}

long mul_div(long a, long b, long c)
{
    if (c == 0)
        return 0x7FFFFFFF;
    long sign = ((a < 0) != (b < 0)) != (c < 0) ? -1 : 1;
    long long product = static_cast<long long>(std::labs(a)) * std::labs(b);
    return sign * static_cast<long>((product + (std::labs(c) >> 1)) / std::labs(c));
}

long pix_ceil(long x) { return (x + 63) & -64; }
long pix_floor(long x) { return x & -64; }

// The bytes of a font file, wherever they are kept.
struct Bytes {
    const uint8_t *data;
    size_t size;
};

unsigned read_u16(Bytes b, size_t at)
{
    return at + 2 <= b.size ? (b.data[at] << 8) | b.data[at + 1] : 0;
}
int read_s16(Bytes b, size_t at) { return static_cast<int16_t>(read_u16(b, at)); }
uint32_t read_u32(Bytes b, size_t at)
{
    return (static_cast<uint32_t>(read_u16(b, at)) << 16) | read_u16(b, at + 2);
}

// Offset of a table of the file's first face, 0 when it has none or it runs past the end.
size_t find_table(Bytes b, const char tag[5], size_t min_size)
{
    unsigned tables = read_u16(b, 4);
    for (unsigned i = 0; i < tables; ++i) {
        size_t record = 12 + 16 * static_cast<size_t>(i);
        if (record + 16 > b.size)
            return 0;
        if (std::equal(tag, tag + 4, b.data + record)) {
            size_t offset = read_u32(b, record + 8), length = read_u32(b, record + 12);
            return length >= min_size && offset + length <= b.size ? offset : 0;
        }
    }
    return 0;
}

}  // namespace

StbFace::StbFace() : info_(std::make_unique<Info>()) {}
StbFace::~StbFace() = default;

bool StbFace::load(std::vector<uint8_t> bytes)
{
    owned_ = std::move(bytes);
    return load_in_place(owned_.data(), owned_.size());
}

bool StbFace::load_in_place(const uint8_t *bytes, size_t size)
{
    loaded_ = false;
    if (bytes != owned_.data())
        owned_ = {};
    const Bytes b{bytes, size};
    size_t head = find_table(b, "head", 54), hhea = find_table(b, "hhea", 36);
    size_t post = find_table(b, "post", 12);
    if (!head || !hhea || !find_table(b, "hmtx", 4) || !find_table(b, "glyf", 1))
        return false;  // not a TrueType outline face (or cut short)
    if (!stbtt_InitFont(&info_->font, bytes, 0))
        return false;
    units_per_em_ = static_cast<int>(read_u16(b, head + 18));
    ascender_ = read_s16(b, hhea + 4);
    descender_ = read_s16(b, hhea + 6);
    if (post) {
        underline_position_ = read_s16(b, post + 8);
        underline_thickness_ = read_s16(b, post + 10);
    }
    loaded_ = units_per_em_ >= 16;
    return loaded_;
}

long StbFace::scale(int pixel_height) const
{
    return div_fix(static_cast<long>(pixel_height) << 6, units_per_em_);
}

FontMetrics StbFace::metrics(int pixel_height) const
{
    long y_scale = scale(pixel_height);
    long ascent = mul_fix(ascender_, y_scale), descent = mul_fix(descender_, y_scale);
    ascent = pix_ceil(ascent);
    descent = pix_floor(descent);
    FontMetrics m;
    m.ascent = static_cast<int>((ascent + 63) >> 6);
    m.descent = static_cast<int>((-descent + 63) >> 6);
    // FreeType reports the underline's centre: the post table gives its top edge.
    long underline = mul_fix(underline_position_ - underline_thickness_ / 2, y_scale);
    m.underline_offset =
        std::clamp(static_cast<int>((-underline + 32) >> 6), 1, std::max(1, m.descent - 1));
    return m;
}

bool StbFace::has_char(char32_t code) const
{
    return loaded_ && stbtt_FindGlyphIndex(&info_->font, static_cast<int>(code)) != 0;
}

Glyph StbFace::glyph(char32_t code, int pixel_height) const
{
    Glyph out;
    if (!loaded_)
        return out;
    int index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(code));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, index, &advance, &bearing);
    // The unhinted advance in 16.16, then cut to 26.6, as FreeType's linear advance.
    out.advance = static_cast<int>(mul_div(advance, scale(pixel_height), 64) >> 10);
    float s = static_cast<float>(pixel_height) / static_cast<float>(units_per_em_);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_->font, index, s, s, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0)
        return out;  // a space: an advance and no ink
    out.left = x0;
    out.top = -y0;
    out.width = x1 - x0;
    out.rows = y1 - y0;
    out.coverage.assign(static_cast<size_t>(out.width) * out.rows, 0);
    stbtt_MakeGlyphBitmap(&info_->font, out.coverage.data(), out.width, out.rows, out.width, s, s,
                          index);
    return out;
}
