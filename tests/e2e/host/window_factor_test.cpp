// The window's factor of the last run: its file holds the factor and the
// frame's arrangement, and a file of an older copy (the factor alone) still reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/desktop/desktop_frame.h"
#include "platform/host/desktop/host_desktop.h"
#include "platform/platform_setup.h"

namespace {

namespace fs = std::filesystem;

class WindowFactor : public testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("window_factor_" + std::to_string(getpid()));
    fs::path file = root / "calculator/window-scale";
    void SetUp() override
    {
        fs::remove_all(root);
        platform_set_config_home(root.string());
    }
    void TearDown() override
    {
        platform_set_config_home("");
        fs::remove_all(root);
    }
    std::string read() const
    {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(WindowFactor, KeepsTheFactorAndTheArrangement)
{
    int arrangement = 7;
    EXPECT_EQ(remembered_window_factor(&arrangement), 0);  // nothing kept yet
    EXPECT_EQ(arrangement, -1);
    remember_window_factor(3, FrameBeside);
    EXPECT_EQ(read(), "3 beside\n");
    EXPECT_EQ(remembered_window_factor(&arrangement), 3);
    EXPECT_EQ(arrangement, FrameBeside);
    remember_window_factor(3, FrameUnder);  // the same factor in the other arrangement
    EXPECT_EQ(read(), "3 under\n");
    EXPECT_EQ(remembered_window_factor(), 3);
}

TEST_F(WindowFactor, ReadsWhatAFileHolds)
{
    struct Case {
        const char *text;
        int factor, arrangement;
    };
    // clang-format off
    const Case cases[] = {
        { "2\n",          2, -1 },           // an older copy's file
        { "2 beside\n",   2, FrameBeside },
        { "4 under",      4, FrameUnder },
        { "2 sideways\n", 2, -1 },           // an arrangement this copy does not know
        { "0 under\n",    0, -1 },           // no factor
        { "65 under\n",   0, -1 },
        { "under 2\n",    0, -1 },
        { "",             0, -1 },
    };
    // clang-format on
    fs::create_directories(file.parent_path());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(file) << c.text;
        int arrangement = 7;
        EXPECT_EQ(remembered_window_factor(&arrangement), c.factor);
        EXPECT_EQ(arrangement, c.arrangement);
    }
}

}  // namespace

namespace {

// F12's choice is kept with the factor: "tape" after the arrangement.
TEST_F(WindowFactor, KeepsWhetherTheTapeIsShown)
{
    bool shown = true;
    frame_show_tape(true);
    remember_window_factor(2, FrameBesideTape);
    EXPECT_EQ(read(), "2 beside-tape tape\n");
    int arrangement = -1;
    EXPECT_EQ(remembered_window_factor(&arrangement, &shown), 2);
    EXPECT_EQ(arrangement, FrameBesideTape);
    EXPECT_TRUE(shown);
    frame_show_tape(false);
    remember_window_factor(2, FrameBeside);  // hidden now: written anew
    EXPECT_EQ(read(), "2 beside\n");
    EXPECT_EQ(remembered_window_factor(&arrangement, &shown), 2);
    EXPECT_FALSE(shown);
}

}  // namespace
