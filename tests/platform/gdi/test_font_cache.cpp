// The font cache over the build's rasteriser: one entry per style and size
// (sizes out of range share the edge's), the size that fills a cell, and
// nothing kept across a change of font files.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/font.h"

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace {

int line_height(int pixel_height)
{
    const FontMetrics *m = font_metrics(TextFont{pixel_height, false});
    return m ? m->ascent + m->descent : -1;
}

}  // namespace

TEST(FontCache, KeepsOneEntryPerStyleAndSize)
{
    const Glyph *eight = font_glyph(TextFont{12, false}, U'8');
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(font_glyph(TextFont{12, false}, U'8'), eight);
    EXPECT_NE(font_glyph(TextFont{12, true}, U'8'), eight);
    EXPECT_NE(font_glyph(TextFont{13, false}, U'8'), eight);
    EXPECT_NE(font_glyph(TextFont{12, false}, U'9'), eight);
    struct Clamped {
        int asked, kept_as;
    };
    for (Clamped c : {Clamped{0, font_min_pixel_height}, Clamped{-40, font_min_pixel_height},
                      Clamped{100000, font_max_pixel_height}}) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(font_glyph(TextFont{c.asked, true}, U'8'),
                  font_glyph(TextFont{c.kept_as, true}, U'8'));
        EXPECT_EQ(font_metrics(TextFont{c.asked, true}), font_metrics(TextFont{c.kept_as, true}));
    }
}

TEST(FontCache, CellHeightGivesTheLargestSizeWhoseLineFits)
{
    for (int cell = 4; cell <= 120; ++cell) {
        SCOPED_TRACE(cell);
        int height = font_pixel_height_for_cell(cell);
        EXPECT_LE(line_height(height), cell);
        if (height < font_max_pixel_height) {
            EXPECT_GT(line_height(height + 1), cell);
        }
    }
}

TEST(FontCache, ForgetsWhatItKeptWhenTheFilesChange)
{
    ASSERT_NE(font_glyph(TextFont{12, false}, U'7'), nullptr);
    ASSERT_NE(font_metrics(TextFont{12, false}), nullptr);
    text_use_font_files("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
    EXPECT_EQ(font_glyph(TextFont{12, false}, U'7'), nullptr);
    EXPECT_EQ(font_metrics(TextFont{12, false}), nullptr);
    EXPECT_EQ(font_pixel_height_for_cell(20), 20);  // no face to size: the cell as asked
    text_use_font_files(nullptr, nullptr);
    const Glyph *seven = font_glyph(TextFont{12, false}, U'7');
    ASSERT_NE(seven, nullptr);
    EXPECT_GT(seven->advance, 0);
    EXPECT_NE(font_metrics(TextFont{12, false}), nullptr);
}

// The faces found while the display opens (by a helper process) are the ones
// the first text would find itself, and the helper is gone once the first
// frame is shown.
TEST(FontCache, FacesFoundBesideTheStartAreTheOnesFoundHere)
{
#if defined(_WIN32)
    GTEST_SKIP() << "the bundled faces need no search";
#else
    font_prepare_in_background(nullptr);
    std::vector<Glyph> prepared;
    for (bool bold : {false, true})
        for (char32_t code : {U'8', U'\u0436', U'W'}) {
            const Glyph *g = font_glyph(TextFont{17, bold}, code);
            ASSERT_NE(g, nullptr);
            prepared.push_back(*g);
        }
    font_first_frame_shown();
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    text_use_font_files(nullptr, nullptr);  // forgets the faces: the next text searches here
    size_t i = 0;
    for (bool bold : {false, true})
        for (char32_t code : {U'8', U'\u0436', U'W'}) {
            SCOPED_TRACE(i);
            const Glyph *g = font_glyph(TextFont{17, bold}, code);
            ASSERT_NE(g, nullptr);
            const Glyph &p = prepared[i++];
            EXPECT_EQ(g->advance, p.advance);
            EXPECT_EQ(g->width, p.width);
            EXPECT_EQ(g->rows, p.rows);
            EXPECT_EQ(g->coverage, p.coverage);
        }
#endif
}

// A start after one whose helper kept fontconfig's answer loads the faces from
// that record, with no helper, and draws the same glyphs (those of the first
// frame kept as drawn); a damaged record sends the start back to the helper,
// which keeps the answer anew.
TEST(FontCache, ALaterStartTakesTheFacesFromTheRecordWithoutAHelper)
{
#if defined(_WIN32)
    GTEST_SKIP() << "the bundled faces need no search";
#else
    char name[] = "/tmp/face_record_start_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string folder = name;
    struct Removed {
        std::string folder;
        ~Removed() { std::filesystem::remove_all(folder); }
    } removed{folder};
    const std::string list = folder + "/first-glyphs", record = folder + "/faces";
    // whether a child of this process exists, leaving it to be reaped
    auto helper_runs = [] {
        siginfo_t info{};
        return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
    };
    auto draw = [] {
        std::vector<Glyph> drawn;
        for (bool bold : {false, true})
            for (char32_t code : {U'8', U'\u0436', U'W'}) {
                const Glyph *g = font_glyph(TextFont{19, bold}, code);
                drawn.push_back(g ? *g : Glyph{});
            }
        font_first_frame_shown();
        return drawn;
    };
    auto same = [](const std::vector<Glyph> &a, const std::vector<Glyph> &b) {
        for (size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(a[i].advance, b[i].advance);
            EXPECT_EQ(a[i].width, b[i].width);
            EXPECT_EQ(a[i].coverage, b[i].coverage);
        }
    };
    font_prepare_in_background(list.c_str());
    EXPECT_TRUE(helper_runs());
    const std::vector<Glyph> first = draw();
    ASSERT_TRUE(std::filesystem::is_regular_file(record)) << "the helper kept no record";
    ASSERT_TRUE(std::filesystem::is_regular_file(folder + "/drawn-glyphs"));

    text_use_font_files(nullptr, nullptr);  // the faces forgotten: the next start's turn
    font_prepare_in_background(list.c_str());
    EXPECT_FALSE(helper_runs());
    same(draw(), first);

    {
        std::ofstream damaged(record, std::ios::trunc);
        damaged << "faces 1\nface 0 0 0 f 1 1 1 /nonexistent.ttf\n";
    }
    text_use_font_files(nullptr, nullptr);
    font_prepare_in_background(list.c_str());
    EXPECT_TRUE(helper_runs());
    same(draw(), first);
    text_use_font_files(nullptr, nullptr);
    font_prepare_in_background(list.c_str());
    EXPECT_FALSE(helper_runs()) << "the record was not kept anew";
    same(draw(), first);
    // a character DejaVu lacks asks fontconfig, here, for a face that has it
    EXPECT_NE(font_glyph(TextFont{19, false}, U'\u4E2D'), nullptr);
    EXPECT_FALSE(helper_runs());
#endif
}
