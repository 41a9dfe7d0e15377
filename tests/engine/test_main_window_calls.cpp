// What the engine does to the main window: check marks in the menu bar's
// popups, and menu commands posted by keypad operations.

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
    HMENU popup(UINT soft_key)
    {
        return (HMENU)SendMessageW(SHFindMenuBar(window_), SHCMBM_GETSUBMENU, 0, soft_key);
    }
    bool checked(UINT soft_key, UINT item)
    {
        return GetMenuState(popup(soft_key), item, MF_BYCOMMAND) & MF_CHECKED;
    }
    HWND window_ = nullptr;
};

TEST_F(MainWindowCalls, CheckMarksFollowRepresentationAndAngleUnit)
{
    SHMENUBARINFO info = {};
    info.cbSize = sizeof info;
    info.hwndParent = window_;
    info.nToolBarId = 101;
    info.hInstRes = instance_from_resources(&program_resources);
    ASSERT_TRUE(SHCreateMenuBar(&info));
    ASSERT_NE(popup(40016), nullptr);
    main_window = window_;

    set_representation(Decimal);  // at creation: only puts the mark
    set_angle_unit(Radian);
    EXPECT_TRUE(checked(40016, 40018));
    EXPECT_TRUE(checked(40001, 40013));

    press("255 hex");
    EXPECT_EQ(line(), "FF");
    EXPECT_FALSE(checked(40016, 40018));
    EXPECT_TRUE(checked(40016, 40019));
    press("dec F-E");
    EXPECT_EQ(options.representation, DecimalExp);
    EXPECT_TRUE(checked(40016, 40021));
    for (UINT item : {40018u, 40019u, 40020u})
        EXPECT_FALSE(checked(40016, item)) << item;

    press("deg");
    EXPECT_TRUE(checked(40001, 40015));
    EXPECT_FALSE(checked(40001, 40013));
    press("gr");
    EXPECT_TRUE(checked(40001, 40014));
    EXPECT_FALSE(checked(40001, 40015));
    EXPECT_EQ(options.angle_unit, Grad);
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
