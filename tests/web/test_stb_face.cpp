// The web build's rasteriser lays text out as FreeType does on the desktop:
// for the same DejaVu files, every size and the characters the program shows,
// the line metrics and each advance are equal, so screens match in layout.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/gdi/font.h"
#include "platform/gdi/stb/stb_face.h"
#include "platform/gdi/text_render.h"

namespace {

const char *const face_files[2] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

std::vector<uint8_t> read_bytes(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Printable ASCII, Cyrillic with Ё/ё, and the signs of the keypad and menus.
std::u32string sample_chars()
{
    std::u32string chars;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        chars += c;
    for (char32_t c = 0x410; c <= 0x44F; ++c)
        chars += c;
    chars += U"ЁёπΣ√²³±×÷°µ←↑→↓…–—€";
    chars += U'\u4E00';  // a character DejaVu lacks: both take the missing-character glyph
    return chars;
}

class StbFaceMatchesFreeType : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { text_use_font_files(face_files[0], face_files[1]); }
    void TearDown() override { text_use_font_files(nullptr, nullptr); }
};

TEST_P(StbFaceMatchesFreeType, LineMetricsAndAdvancesAtEverySize)
{
    bool bold = GetParam();
    StbFace face;
    ASSERT_TRUE(face.load(read_bytes(face_files[bold])));
    const std::u32string chars = sample_chars();
    for (int px = font_min_pixel_height; px <= font_max_pixel_height; ++px) {
        TextFont font{px, bold};
        const FontMetrics *expected = font_metrics(font);
        ASSERT_NE(expected, nullptr);
        FontMetrics got = face.metrics(px);
        EXPECT_EQ(got.ascent, expected->ascent) << px << " px";
        EXPECT_EQ(got.descent, expected->descent) << px << " px";
        EXPECT_EQ(got.underline_offset, expected->underline_offset) << px << " px";
        for (char32_t c : chars) {
            const Glyph *glyph = font_glyph(font, c);
            ASSERT_NE(glyph, nullptr);
            EXPECT_EQ(face.glyph(c, px).advance, glyph->advance)
                << "U+" << std::hex << static_cast<unsigned>(c) << std::dec << " at " << px
                << " px";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, StbFaceMatchesFreeType, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Bold" : "Regular"; });

TEST(StbFace, GlyphsHaveInkWhereFreeTypeHasIt)
{
    // Anti-aliasing may differ, the glyph's box may move by a pixel at most.
    text_use_font_files(face_files[0], face_files[1]);
    StbFace face;
    ASSERT_TRUE(face.load(read_bytes(face_files[0])));
    for (char32_t c : std::u32string(U"0123456789.-EeДд")) {
        const Glyph *expected = font_glyph(TextFont{12, false}, c);
        Glyph got = face.glyph(c, 12);
        EXPECT_NEAR(got.left, expected->left, 1) << static_cast<unsigned>(c);
        EXPECT_NEAR(got.top, expected->top, 1) << static_cast<unsigned>(c);
        EXPECT_NEAR(got.width, expected->width, 2) << static_cast<unsigned>(c);
        EXPECT_NEAR(got.rows, expected->rows, 2) << static_cast<unsigned>(c);
    }
    Glyph space = face.glyph(U' ', 12);
    EXPECT_GT(space.advance, 0);
    EXPECT_TRUE(space.coverage.empty());
    text_use_font_files(nullptr, nullptr);
}

TEST(StbFace, RefusesWhatIsNoTrueTypeFace)
{
    StbFace face;
    EXPECT_FALSE(face.load({}));
    EXPECT_FALSE(face.load(std::vector<uint8_t>(64, 0)));
    std::vector<uint8_t> cut = read_bytes(face_files[0]);
    cut.resize(cut.size() / 2);  // its tables run past the end
    EXPECT_FALSE(face.load(cut));
    EXPECT_FALSE(face.loaded());
    EXPECT_EQ(face.glyph(U'1', 12).advance, 0);
}

}  // namespace
