// make_keypad_pictures as the maintainer runs it: drawn afresh from the built-in
// key map, the built-in skin's pictures are the files kept in res/, byte for byte.
#include "tool_fixture.h"

#include <algorithm>

TEST_F(ToolTest, KeypadPicturesComeOutAsTheFilesKeptInRes)
{
    ToolRun made = run(std::string(CALC_KEYPAD_PICTURES_TOOL) + " " + dir.string());
    if (made.status != 0 && made.err.find("DejaVu") != std::string::npos)
        GTEST_SKIP() << made.err;
    ASSERT_EQ(made.status, 0) << made.err;
    for (const char *name : {"digits", "left", "up", "right", "down"}) {
        SCOPED_TRACE(name);
        std::string file = std::string("keypad_") + name + ".bmp";
        std::vector<uint8_t> kept;
        ASSERT_TRUE(
            skin_maker::read_whole_file(std::string(CALC_SOURCE_DIR) + "/res/" + file, &kept));
        std::vector<uint8_t> drawn = read_file(file);
        auto differ = std::mismatch(drawn.begin(), drawn.end(), kept.begin(), kept.end());
        EXPECT_TRUE(drawn == kept) << "sizes " << drawn.size() << " and " << kept.size()
                                   << ", first difference at byte " << differ.first - drawn.begin();
    }
}
