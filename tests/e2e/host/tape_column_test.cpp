// The tape's column of the desktop frame: which line a point is on as the
// wheel scrolls, a view scrolled up staying on its lines as lines come, and
// the "clear" control.
#include <gtest/gtest.h>

#include <string>

#include "platform/host.h"
#include "platform/host/desktop/tape_column.h"
#include "platform/host/sdl/host_sdl.h"
#include "platform/platform_setup.h"
#include "platform/winapi.h"

namespace {

const int four_rows = 16 + 4 * 12;  // the control's row and four line rows

class TapeColumnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform_use_host(sdl_host_record));
        platform_reset();
        tape_column_lines_changed();
        add(10);
    }
    static void add(int n)
    {
        for (int i = 0; i < n; ++i)
            add_desktop_tape_line(u"1 + 1 = 2");
        tape_column_lines_changed();
    }
    // The lines of the four rows, top to bottom (-1 for an empty row).
    static std::vector<int> rows()
    {
        std::vector<int> lines;
        for (int r = 0; r < 4; ++r) {
            TapeHit hit = tape_column_hit(20, 16 + r * 12 + 6, four_rows);
            lines.push_back(hit.spot == TapeLineSpot ? hit.line : -1);
        }
        return lines;
    }
};

TEST_F(TapeColumnTest, TheNewestLinesShowAtTheBottomAndTheWheelScrollsWithinTheTape)
{
    EXPECT_EQ(rows(), (std::vector<int>{6, 7, 8, 9}));
    EXPECT_TRUE(tape_column_scroll(2, four_rows));
    EXPECT_EQ(rows(), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_TRUE(tape_column_scroll(100, four_rows));
    EXPECT_EQ(rows(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(tape_column_scroll(1, four_rows));  // the oldest line is at the top already
    EXPECT_TRUE(tape_column_scroll(-100, four_rows));
    EXPECT_EQ(rows(), (std::vector<int>{6, 7, 8, 9}));
}

TEST_F(TapeColumnTest, AViewScrolledUpStaysOnItsLinesAndOneAtTheBottomFollowsNewOnes)
{
    add(1);
    EXPECT_EQ(rows(), (std::vector<int>{7, 8, 9, 10}));
    tape_column_scroll(3, four_rows);
    add(2);
    EXPECT_EQ(rows(), (std::vector<int>{4, 5, 6, 7}));
    clear_desktop_tape();
    tape_column_lines_changed();
    add(2);
    EXPECT_EQ(rows(), (std::vector<int>{0, 1, -1, -1}));  // a short tape fills from the top
}

TEST_F(TapeColumnTest, TheControlAndThePlacesOutsideTheLines)
{
    EXPECT_EQ(tape_column_hit(20, 8, four_rows).spot, TapeClearSpot);
    EXPECT_EQ(tape_column_hit(1, 1, four_rows).spot, TapeNothing);  // the control's margin
    EXPECT_EQ(tape_column_hit(20, four_rows, four_rows).spot, TapeNothing);
    EXPECT_EQ(tape_column_hit(tape_column_width, 30, four_rows).spot, TapeNothing);
}

}  // namespace
