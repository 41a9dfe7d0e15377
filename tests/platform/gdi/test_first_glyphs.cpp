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
