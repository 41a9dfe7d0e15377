// The desktop frame's tape in the layer: the ring of lines a host reads, the
// line a click selects as lines come and go, and a click on a line that has
// gone since the host drew it.
#include "tests/platform/fixture.h"

#include <string>

namespace {

class FrameTapeTest : public PlatformTest {
protected:
    // What the main window heard of the tape (the log keeps the program's own messages only).
    std::vector<Logged> heard;
    void SetUp() override
    {
        PlatformTest::SetUp();
        on_message = [this](HWND w, UINT m, WPARAM wp, LPARAM, bool *) -> LRESULT {
            if (m == WM_TAPE_PICK || m == WM_TAPE_CLEAR)
                heard.push_back({w, m, wp});
            return 0;
        };
    }
    static void add(int n)
    {
        for (int i = 0; i < n; ++i) {
            std::u16string line =
                u"line " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
            add_desktop_tape_line(line.c_str());
        }
    }
};

TEST_F(FrameTapeTest, TheOldestLineGoesOnceTheTapeIsFullAndTheSelectionMovesWithItsLine)
{
    add(desktop_tape_most);
    make_main();
    headless_tape_pick(3);
    headless_run_until_idle();
    ASSERT_EQ(headless_tape_selected(), 3);
    add_desktop_tape_line(u"newest");
    EXPECT_EQ(headless_tape_selected(), 2);
    EXPECT_EQ(headless_tape_lines().size(), static_cast<size_t>(desktop_tape_most));
    EXPECT_EQ(headless_tape_lines().front(), "line 1");
    EXPECT_EQ(headless_tape_lines().back(), "newest");
    add(3);
    EXPECT_EQ(headless_tape_selected(), -1);  // its line went
}

TEST_F(FrameTapeTest, AClickOnALineGoneSinceReachesNobody)
{
    HWND main = make_main();
    add(2);
    headless_tape_pick(1);
    headless_tape_pick(2);
    headless_run_until_idle();
    EXPECT_EQ(heard, (std::vector<Logged>{{main, WM_TAPE_PICK, 1}}));
    EXPECT_EQ(headless_tape_selected(), 1);
}

TEST_F(FrameTapeTest, ALongLineIsCutAndClearEmptiesTheTapeForTheMainWindowToHear)
{
    HWND main = make_main();
    std::u16string longest(desktop_tape_line_cells + 10, u'7');
    add_desktop_tape_line(longest.c_str());
    EXPECT_EQ(headless_tape_lines().front().size(),
              static_cast<size_t>(desktop_tape_line_cells - 1));
    headless_tape_clear();
    headless_run_until_idle();
    EXPECT_TRUE(headless_tape_lines().empty());
    EXPECT_EQ(heard, (std::vector<Logged>{{main, WM_TAPE_CLEAR, 0}}));
}

}  // namespace
