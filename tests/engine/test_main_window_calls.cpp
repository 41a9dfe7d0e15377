// What the engine tells the program: the modes it sets, and the menu commands
// that keypad operations post to the main window.

#include <vector>

#include <gtest/gtest.h>

#include "engine_driver.h"
#include "platform/platform_setup.h"
#include "res/resource_ids.h"

namespace {

LRESULT plain_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return DefWindowProcW(window, message, wparam, lparam);
}

HWND make_main_window()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = plain_proc;
    wc.lpszClassName = u"MirovelCalc";
    RegisterClassW(&wc);
    return CreateWindowExW(0, u"MirovelCalc", u"calc", WS_VISIBLE, 0, 0, 176, 220, nullptr, nullptr,
                           nullptr, nullptr);
}

class MainWindowCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform_reset();
        reset_engine();
        window_ = make_main_window();
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override
    {
        main_window = nullptr;
        platform_reset();
    }
    HWND window_ = nullptr;
};

// The engine keeps no menu: each mode it sets is reported, old value and new,
// for the program to move its check marks.
struct ModeChange {
    ShownMode mode;
    int old_value;
    int new_value;
    bool operator==(const ModeChange &) const = default;
};
std::vector<ModeChange> reported;
void record_mode(ShownMode mode, int old_value, int new_value)
{
    reported.push_back({mode, old_value, new_value});
}

TEST_F(MainWindowCalls, EveryModeSetIsReported)
{
    reported.clear();
    ModeReport before = mode_report;
    mode_report = record_mode;
    set_representation(Decimal);  // at creation: the same value, still reported
    set_angle_unit(Radian);
    press("255 hex");
    EXPECT_EQ(line(), "FF");
    press("dec F-E");
    EXPECT_EQ(options.representation, DecimalExp);
    press("deg gr");
    EXPECT_EQ(options.angle_unit, Grad);
    mode_report = before;
    const std::vector<ModeChange> want = {
        {ShownRepresentation, Decimal, Decimal},
        {ShownAngleUnit, Radian, Radian},
        {ShownRepresentation, Decimal, Hex},
        {ShownRepresentation, Hex, Decimal},
        {ShownRepresentation, Decimal, DecimalExp},
        {ShownAngleUnit, Radian, Degree},
        {ShownAngleUnit, Degree, Grad},
    };
    EXPECT_EQ(reported, want);
}

TEST_F(MainWindowCalls, WithoutMenuBarOnlyTheValueChanges)
{
    main_window = window_;  // a window, but no menu bar yet
    set_representation(Binary);
    set_angle_unit(Degree);
    EXPECT_EQ(options.representation, Binary);
    EXPECT_EQ(options.angle_unit, Degree);
}

TEST_F(MainWindowCalls, OperationsPostTheirMenuCommands)
{
    const struct {
        int index;
        UINT command;
    } cases[] = {
        {59, 40022}, {60, 40023}, {61, 40024}, {62, 40025}, {63, 40026}, {64, 40027},
        {65, 40028}, {66, 40042}, {67, 40043}, {68, 40044}, {69, 40045}, {70, 40046},
        {71, 40047}, {72, 40048}, {73, 40054}, {74, 40055},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        platform_records().posted.clear();
        reset_engine();
        main_window = window_;
        press("12");
        EXPECT_EQ(OperationTable[c.index].run(), 0);
        ASSERT_EQ(platform_records().posted.size(), 1u);
        const PostRecord &post = platform_records().posted[0];
        EXPECT_EQ(post.window, window_);
        EXPECT_EQ(post.message, (UINT)WM_COMMAND);
        EXPECT_EQ(post.wparam, (WPARAM)c.command);
        EXPECT_EQ(post.lparam, 0);
        EXPECT_EQ(line(), "12");  // the command runs later, when the message arrives
    }
}

TEST_F(MainWindowCalls, NoCalculatorWindowPostsNothing)
{
    main_window = nullptr;  // before the main window is made, or after it is gone
    platform_records().posted.clear();
    post_main_command(IDM_CURRENCY_1);
    EXPECT_TRUE(platform_records().posted.empty());
}

}  // namespace
