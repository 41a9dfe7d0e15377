// The list of the glyphs a start drew before its first frame: what a written
// list reads back as, the lines a damaged file holds that name no glyph, and
// the places where nothing can be read or written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gdi/first_glyphs.h"
#include "platform/gdi/font.h"

namespace {

class FirstGlyphs : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/first_glyphs_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void write_text(const std::string &path, const char *text)
    {
        FILE *out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fputs(text, out);
        std::fclose(out);
    }
    std::string folder;
};

}  // namespace

TEST_F(FirstGlyphs, ReadBackAsWrittenInAFolderMadeForThem)
{
    const std::vector<GlyphKey> keys = {{14, false, U'0'},
                                        {20, true, U'\u0436'},
                                        {font_max_pixel_height, false, U'\U0001F600'},
                                        {font_min_pixel_height, true, U' '},
                                        {14, false, U'0'}};  // a repeat stays
    std::string path = folder + "/cache/calculator/first-glyphs";
    ASSERT_TRUE(write_first_glyphs(path, keys));
    EXPECT_EQ(read_first_glyphs(path), keys);
    ASSERT_TRUE(write_first_glyphs(path, {keys[1]}));  // replaced, not added to
    EXPECT_EQ(read_first_glyphs(path), std::vector<GlyphKey>{keys[1]});
    for (const auto &entry : std::filesystem::directory_iterator(folder + "/cache/calculator"))
        EXPECT_EQ(entry.path().filename(), "first-glyphs") << "a temporary copy was left behind";
}

TEST_F(FirstGlyphs, LinesThatNameNoGlyphAreSkipped)
{
    std::string path = folder + "/first-glyphs";
    write_text(path,
               "14 0 30\r\n"    // a file once edited on Windows
               "0 0 30\n"       // no height
               "161 0 30\n"     // beyond the largest
               "14 2 30\n"      // neither style
               "14 1 110000\n"  // beyond Unicode
               "14 1 zz\n"      // no number
               "\n"
               "nonsense\n"
               "14 1 10ffff\n"
               "13 0 41 extra\n"  // more than a key
               "12 1 42");        // cut short: no end of line
    EXPECT_EQ(read_first_glyphs(path),
              (std::vector<GlyphKey>{{14, false, U'0'}, {14, true, U'\U0010FFFF'}}));
}

TEST_F(FirstGlyphs, NothingReadFromAMissingFileAFolderOrAFifo)
{
    EXPECT_TRUE(read_first_glyphs(folder + "/none").empty());
    EXPECT_TRUE(read_first_glyphs(folder).empty());
    EXPECT_FALSE(write_first_glyphs(folder, {{14, false, U'0'}}));  // a folder is in the way
    EXPECT_FALSE(write_first_glyphs("first-glyphs", {{14, false, U'0'}}));  // no folder named
#if !defined(_WIN32)
    std::string fifo = folder + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(read_first_glyphs(fifo).empty());  // returns at once: nobody writes to it
#endif
}

TEST_F(FirstGlyphs, AListTooLongIsCut)
{
    std::string path = folder + "/first-glyphs";
    std::vector<GlyphKey> keys(first_glyphs_most + 10, GlyphKey{12, false, U'1'});
    ASSERT_TRUE(write_first_glyphs(path, keys));
    EXPECT_EQ(read_first_glyphs(path).size(), first_glyphs_most);
}

namespace {

Glyph glyph_of(int width, int rows, int advance)
{
    Glyph g;
    g.left = -1;
    g.top = rows;
    g.width = width;
    g.rows = rows;
    g.advance = advance;
    for (int i = 0; i < width * rows; ++i)
        g.coverage.push_back(static_cast<uint8_t>(i * 37));
    return g;
}

}  // namespace

// The glyphs as drawn come back for the faces they were drawn from, and for
// nothing else; a damaged file gives the whole glyphs before the damage.
TEST_F(FirstGlyphs, DrawnGlyphsComeBackOnlyForWhatTheyWereDrawnFrom)
{
    const std::vector<KeptGlyph> drawn = {{{14, false, U'0'}, glyph_of(7, 10, 540)},
                                          {{20, true, U'\u0436'}, glyph_of(13, 11, 901)},
                                          {{14, false, U' '}, Glyph{}}};
    std::string bytes;
    for (const KeptGlyph &kept : drawn)
        append_glyph(&bytes, kept.key, kept.glyph);
    const std::string path = folder + "/cache/calculator/drawn-glyphs";
    const std::string from = "/usr/share/fonts/a.ttf\n0 0 f 1 2 3\nfreetype 2.13.2";
    ASSERT_TRUE(write_drawn_glyphs(path, from, bytes));
    auto same = [](const std::vector<KeptGlyph> &got, const std::vector<KeptGlyph> &want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].key, want[i].key);
            EXPECT_EQ(got[i].glyph.left, want[i].glyph.left);
            EXPECT_EQ(got[i].glyph.top, want[i].glyph.top);
            EXPECT_EQ(got[i].glyph.width, want[i].glyph.width);
            EXPECT_EQ(got[i].glyph.advance, want[i].glyph.advance);
            EXPECT_EQ(got[i].glyph.coverage, want[i].glyph.coverage);
        }
    };
    same(read_drawn_glyphs(path, from), drawn);
    for (const std::string &other : {from + "3", from.substr(1), std::string()})
        EXPECT_TRUE(read_drawn_glyphs(path, other).empty()) << other;

    // cut inside the second glyph's coverage: the first alone
    const size_t head = std::filesystem::file_size(path) - bytes.size();
    std::filesystem::resize_file(path, head + 32 + 70 + 32 + 50);
    same(read_drawn_glyphs(path, from), {drawn[0]});
    // a map larger than any drawn, and a size out of range, stop the reading
    for (int bad : {4 * font_max_pixel_height + 1, -1}) {
        std::string damaged;
        append_glyph(&damaged, drawn[0].key, drawn[0].glyph);
        Glyph huge;
        huge.width = bad;
        huge.rows = 1;
        append_glyph(&damaged, drawn[1].key, huge);
        ASSERT_TRUE(write_drawn_glyphs(path, from, damaged));
        same(read_drawn_glyphs(path, from), {drawn[0]});
    }
    std::string sized;
    append_glyph(&sized, GlyphKey{font_max_pixel_height + 1, false, U'1'}, drawn[0].glyph);
    ASSERT_TRUE(write_drawn_glyphs(path, from, sized));
    EXPECT_TRUE(read_drawn_glyphs(path, from).empty());
    write_text(path, "drawn glyphs 1\n");
    EXPECT_TRUE(read_drawn_glyphs(path, from).empty());
#if !defined(_WIN32)
    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_TRUE(read_drawn_glyphs(path, from).empty());
#endif
}
