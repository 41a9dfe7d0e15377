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
        frame_start(0, 0, 0, 0, FrameChoice{-1, 0}, FrameTapeUnchosen);  // no tape choice made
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

// F12's choice is kept with the factor: "tape" or "no-tape" after the
// arrangement; without either no choice was made, and none is written.
TEST_F(WindowFactor, KeepsWhetherTheTapeIsShownOrHidden)
{
    FrameTapeKept tape = FrameTapeShown;
    int arrangement = -1;
    remember_window_factor(3, FrameBesideTape);  // the tape shown by default
    EXPECT_EQ(read(), "3 beside-tape\n");
    EXPECT_EQ(remembered_window_factor(&arrangement, &tape), 3);
    EXPECT_EQ(tape, FrameTapeUnchosen);
    frame_show_tape(false);  // F12
    remember_window_factor(3, FrameBeside);
    EXPECT_EQ(read(), "3 beside no-tape\n");
    EXPECT_EQ(remembered_window_factor(&arrangement, &tape), 3);
    EXPECT_EQ(arrangement, FrameBeside);
    EXPECT_EQ(tape, FrameTapeHidden);
    frame_show_tape(true);
    remember_window_factor(2, FrameBesideTape);
    EXPECT_EQ(read(), "2 beside-tape tape\n");
    EXPECT_EQ(remembered_window_factor(&arrangement, &tape), 2);
    EXPECT_EQ(tape, FrameTapeShown);
    remember_window_factor(2);  // no arrangement: the word still reads as the tape's
    EXPECT_EQ(read(), "2 any tape\n");
    EXPECT_EQ(remembered_window_factor(&arrangement, &tape), 2);
    EXPECT_EQ(arrangement, -1);
    EXPECT_EQ(tape, FrameTapeShown);
    // a window the manager holds: the choice goes with the factor kept already
    frame_show_tape(false);
    remember_tape_choice();
    EXPECT_EQ(read(), "2 any no-tape\n");
}

// What a start opens at, from the file the last run left, on a 1920 x 1080
// work area (openbox's 2 x 25 around the window) and on one too small for the
// tape beside the frame at its factor.
TEST_F(WindowFactor, AStartTakesTheTapeAsChosenOrByDefault)
{
    struct Case {
        const char *text;  // nullptr: no file
        int area_w, area_h;
        int arrangement, factor;
        bool shown;
    };
    // clang-format off
    const Case cases[] = {
        { nullptr,                 1920, 1080, FrameBesideTape, 3, true  },
        { "3 beside\n",            1920, 1080, FrameBesideTape, 3, true  },  // before the tape
        { "3\n",                   1920, 1080, FrameBesideTape, 3, true  },  // older still
        { "3 beside no-tape\n",    1920, 1080, FrameBeside,     3, false },
        { "3 beside-tape tape\n",  1920, 1080, FrameBesideTape, 3, true  },
        { "2 under-tape tape\n",   1920, 1080, FrameUnderTape,  2, true  },
        { "2 under tape\n",        1920, 1080, FrameUnderTape,  2, true  },
        { nullptr,                  400,  300, FrameBeside,     1, false },
        { "1 beside-tape tape\n",   400,  300, FrameBeside,     1, true  },  // wanted, no room
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        fs::remove_all(root);
        if (c.text) {
            fs::create_directories(file.parent_path());
            std::ofstream(file) << c.text;
        }
        FrameChoice got = window_start_choice(c.area_w, c.area_h, 2, 25);
        EXPECT_EQ(got.arrangement, c.arrangement);
        EXPECT_EQ(got.factor, c.factor);
        EXPECT_EQ(frame_tape_shown(), c.shown);
    }
}

}  // namespace
