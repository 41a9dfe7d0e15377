// The main menu's popups as the lists and the commands find them, their item
// texts, and the check marks that follow the main window.

#include <string>

#include <gtest/gtest.h>

#include "platform/platform_setup.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "ui/main_menu.h"
#include "ui/program.h"

namespace {

LRESULT plain_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return DefWindowProcW(window, message, wparam, lparam);
}

class MainMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform_reset();
        WNDCLASSW wc = {};
        wc.lpfnWndProc = plain_proc;
        wc.lpszClassName = u"MenuOwner";
        RegisterClassW(&wc);
        bare = make_window();
        owner = make_window();
        SHMENUBARINFO info = {};
        info.cbSize = sizeof info;
        info.hwndParent = owner;
        info.nToolBarId = IDR_MAIN_MENU;
        info.hInstRes = instance_from_resources(&program_resources);
        ASSERT_TRUE(SHCreateMenuBar(&info));
    }
    void TearDown() override { platform_reset(); }
    static HWND make_window()
    {
        return CreateWindowExW(0, u"MenuOwner", u"", WS_VISIBLE, 0, 0, 176, 220, nullptr, nullptr,
                               nullptr, nullptr);
    }
    static bool holds(HMENU popup, UINT id) { return GetMenuState(popup, id, MF_BYCOMMAND) != ~0u; }
    static bool checked(HMENU popup, UINT id)
    {
        return (GetMenuState(popup, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
    static std::u16string text_of(HMENU popup, UINT id)
    {
        WCHAR text[32] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_TYPE;
        info.dwTypeData = text;
        info.cch = 32;
        GetMenuItemInfoW(popup, id, FALSE, &info);
        return (const char16_t *)text;
    }
    HWND bare = nullptr;   // no menu bar
    HWND owner = nullptr;  // the main menu's bar
};

TEST_F(MainMenu, APositionNamesAPopupWithinTheSoftKeys)
{
    HMENU functions = soft_key_popup(owner, IDM_FUNCTIONS);
    ASSERT_NE(functions, nullptr);
    HMENU currency = soft_key_subpopup(owner, IDM_FUNCTIONS, 0);
    HMENU constants = soft_key_subpopup(owner, IDM_FUNCTIONS, 1);
    EXPECT_NE(currency, functions);
    EXPECT_TRUE(holds(currency, IDM_CURRENCY_1));
    EXPECT_FALSE(holds(currency, IDM_PI));
    EXPECT_NE(constants, functions);
    EXPECT_TRUE(holds(constants, IDM_PI));
    // a plain item there ("Копировать"): the soft key's own popup stands in
    EXPECT_EQ(soft_key_subpopup(owner, IDM_FUNCTIONS, 4), functions);
    EXPECT_EQ(soft_key_subpopup(owner, 40030, 0), nullptr);  // no such soft key
    EXPECT_EQ(soft_key_subpopup(bare, IDM_FUNCTIONS, 0), nullptr);
    EXPECT_EQ(soft_key_subpopup(nullptr, IDM_FUNCTIONS, 0), nullptr);

    EXPECT_TRUE(set_menu_item_text(constants, IDM_PI, u"π"));
    EXPECT_EQ(text_of(constants, IDM_PI), u"π");
    EXPECT_FALSE(set_menu_item_text(constants, IDM_EXIT, u"x"));  // not in that popup
}

TEST_F(MainMenu, CheckMarksMoveInTheMainWindowsMenuOnly)
{
    HMENU settings = soft_key_popup(owner, IDM_SETTINGS);
    ASSERT_NE(settings, nullptr);
    main_window = nullptr;  // before the main window is made
    move_check_mark(IDM_SETTINGS, IDM_RADIAN, IDM_GRAD);
    EXPECT_FALSE(checked(settings, IDM_GRAD));

    main_window = bare;
    move_check_mark(IDM_SETTINGS, IDM_RADIAN, IDM_GRAD);  // no bar: nothing to mark

    main_window = owner;
    move_check_mark(IDM_SETTINGS, IDM_RADIAN, IDM_RADIAN);  // the first mark, at start
    EXPECT_TRUE(checked(settings, IDM_RADIAN));
    move_check_mark(IDM_SETTINGS, IDM_RADIAN, IDM_DEGREE);
    EXPECT_FALSE(checked(settings, IDM_RADIAN));
    EXPECT_FALSE(checked(settings, IDM_GRAD));
    EXPECT_TRUE(checked(settings, IDM_DEGREE));
}

}  // namespace
