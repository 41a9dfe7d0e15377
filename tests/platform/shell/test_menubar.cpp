// The soft-key menu bar: made from its record, found from its owner, driven by
// soft keys and the keypad, the Back key taken over, drawn above the strip.
#include <gtest/gtest.h>

#include "platform/screen_geometry.h"
#include "platform/shell/menu_popup.h"
#include "tests/platform/menu_text.h"
#include "tests/platform/shell_fixture.h"

using namespace shell_fixture;

namespace {

class MenuBarTest : public ShellTest {};

TEST_F(MenuBarTest, IsMadeFromItsRecordAndFoundFromItsOwner)
{
    HWND bar = make_bar(owner, 201);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(SHFindMenuBar(owner), bar);
    HMENU functions = soft_key_popup(owner, 40016);
    HMENU settings = soft_key_popup(owner, 40001);
    ASSERT_NE(functions, nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(item_text(functions, 0), u"&Currency");
    EXPECT_EQ(item_text(settings, 0), u"Grouping");
    EXPECT_EQ(soft_key_popup(owner, 40030), nullptr);  // no such button
    // check marks set by command through the popup reach its nested popups
    EXPECT_EQ(CheckMenuItem(settings, 40015, MF_BYCOMMAND | MF_CHECKED), 0u);
    EXPECT_EQ(GetMenuState(GetSubMenu(settings, 1), 2, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
}

TEST_F(MenuBarTest, RecordsThatCannotMakeABarFail)
{
    struct Case {
        const char *what;
        UINT record;
        bool real_parent;
    };
    const Case cases[] = {
        {"no such record", 999, true},
        {"a record shorter than its button count", 213, true},
        {"no parent window", 201, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SHMENUBARINFO info{};
        info.cbSize = 36;
        info.hwndParent = c.real_parent ? owner : reinterpret_cast<HWND>(0x7777);
        info.nToolBarId = c.record;
        info.hInstRes = instance;
        info.hwndMB = reinterpret_cast<HWND>(1);
        EXPECT_FALSE(SHCreateMenuBar(&info));
        EXPECT_EQ(info.hwndMB, nullptr) << "no stale handle is handed back";
        EXPECT_EQ(SHFindMenuBar(owner), nullptr);
    }
}

TEST_F(MenuBarTest, KeysInTheOpenPopupChooseTheRightCommand)
{
    struct Case {
        const char *keys;
        UINT command;
    };  // command 0: nothing chosen
    // clang-format off
    const Case cases[] = {
        {"F1 1 1", 40022},                   // digits open the numbered popup, then choose
        {"F1 Right Down Enter", 40023},      // Right opens, the action key chooses
        {"F1 Down Enter Down Enter", 40021},
        {"F1 Down Down Enter", 40056},       // Down steps over the separator
        {"F1 Up Enter", 1},                  // Up from the first item wraps to the last
        {"F1 3", 40056},                     // separators are not numbered
        {"F1 4", 1},
        {"F1 9", 0},                         // no ninth item: nothing, the popup stays
        {"F2 2 3", 40015},                   // the right soft key's popup, nested at its end
        {"F1 Right Left Down Right 2", 40021},  // Left closes one level only
        {"F1 Right Back Down Right 4", 40020},  // so does Back
        {"F1 F2 1", 40011},                  // the other soft key switches popups
        {"F1 Back", 0},
        {"F1 F1", 0},                        // the same soft key again closes it
        {"F1 Left", 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        ASSERT_NE(make_bar(owner, 201), nullptr);
        press_keys(c.keys);
        std::vector<Received> commands = received_of(WM_COMMAND);
        if (c.command) {
            ASSERT_EQ(commands.size(), 1u);
            EXPECT_EQ(commands[0].wparam, static_cast<WPARAM>(c.command));
            EXPECT_FALSE(popup_is_open());
        } else {
            EXPECT_TRUE(commands.empty());
        }
        // none of the keys reached the window as key messages
        EXPECT_TRUE(received_of(WM_KEYDOWN).empty());
        EXPECT_TRUE(received_of(WM_KEYUP).empty());
        EXPECT_TRUE(received_of(WM_HOTKEY).empty());
        popup_close();
    }
}

TEST_F(MenuBarTest, TheCommandIsPostedBehindWhatIsQueued)
{
    ASSERT_NE(make_bar(owner, 201), nullptr);
    headless_key_press(VK_TSOFT1);
    headless_key_press('4');
    headless_key_press(VK_DOWN);  // after the popup closed: an ordinary key again
    headless_run_until_idle();
    ASSERT_GE(received().size(), 3u);
    EXPECT_EQ(received_of(WM_INITMENUPOPUP).size(), 1u);
    std::vector<Received> rest;
    for (const Received &r : received())
        if (r.message != WM_INITMENUPOPUP && r.message != WM_CHAR)
            rest.push_back(r);
    const std::vector<Received> expected = {
        {WM_COMMAND, 1, 0},
        {WM_KEYDOWN, VK_DOWN, rest.size() > 1 ? rest[1].lparam : 0},
        {WM_KEYUP, VK_DOWN, rest.size() > 2 ? rest[2].lparam : 0},
    };
    EXPECT_EQ(rest, expected);
}

TEST_F(MenuBarTest, PlainButtonsSendTheirCommandAtOnce)
{
    ASSERT_NE(make_bar(owner, 212), nullptr);
    press_keys("F1 F2");
    const std::vector<Received> expected = {{WM_COMMAND, 40030, 0}, {WM_COMMAND, 40031, 0}};
    EXPECT_EQ(received_of(WM_COMMAND), expected);
    EXPECT_FALSE(popup_is_open());
}

TEST_F(MenuBarTest, WithoutABarSoftKeysAreOrdinaryKeys)
{
    press_keys("F1");
    ASSERT_EQ(received_of(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(received_of(WM_KEYDOWN)[0].wparam, static_cast<WPARAM>(VK_TSOFT1));
}

TEST_F(MenuBarTest, BackTakenOverArrivesAsHotKeyPressAndRelease)
{
    struct Case {
        const char *what;
        LPARAM override_param;
        bool hotkeys;
        bool key_messages;
    };
    const Case cases[] = {
        {"not taken over", -1, false, true},
        {"no default, notify",
         MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, SHMBOF_NODEFAULT | SHMBOF_NOTIFY), true,
         false},
        {"no default only", MAKELPARAM(SHMBOF_NODEFAULT, SHMBOF_NODEFAULT), false, false},
        {"mask set, flags clear", MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, 0), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        HWND bar = make_bar(owner, 201);
        ASSERT_NE(bar, nullptr);
        if (c.override_param != -1)
            SendMessageW(bar, SHCMBM_OVERRIDEKEY, VK_TBACK, c.override_param);
        press_keys("Back");
        std::vector<Received> hot = received_of(WM_HOTKEY);
        if (c.hotkeys) {
            const std::vector<Received> expected = {
                {WM_HOTKEY, 0, MAKELPARAM(0, VK_TBACK)},
                {WM_HOTKEY, 0, MAKELPARAM(MOD_KEYUP, VK_TBACK)},
            };
            EXPECT_EQ(hot, expected);
        } else {
            EXPECT_TRUE(hot.empty());
        }
        EXPECT_EQ(received_of(WM_KEYDOWN).size(), c.key_messages ? 1u : 0u);
        EXPECT_EQ(received_of(WM_KEYUP).size(), c.key_messages ? 1u : 0u);
    }
}

TEST_F(MenuBarTest, BackInAnOpenPopupClosesItInsteadOfReachingTheOwner)
{
    HWND bar = make_bar(owner, 201);
    SendMessageW(bar, SHCMBM_OVERRIDEKEY, VK_TBACK, MAKELPARAM(3, 3));
    press_keys("F1 Back");
    EXPECT_FALSE(popup_is_open());
    EXPECT_TRUE(received_of(WM_HOTKEY).empty());
    press_keys("Back");  // closed now: the owner gets it again
    EXPECT_EQ(received_of(WM_HOTKEY).size(), 2u);
}

TEST_F(MenuBarTest, PopupsOpenAboveTheStripUnderTheirSoftKey)
{
    ASSERT_NE(make_bar(owner, 201), nullptr);
    const int strip_top = screen_height - softkey_strip_height;
    press_keys("F1 Right");
    ASSERT_EQ(popup_level_count(), 2);
    RECT outer = popup_level(0).rect;
    RECT inner = popup_level(1).rect;
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.bottom, strip_top);
    EXPECT_GT(inner.left, outer.left + outer.right / 2);  // the parent's texts stay in sight
    EXPECT_LE(inner.right, screen_width);
    EXPECT_LE(inner.bottom, strip_top);
    EXPECT_GE(inner.top, 0);
    headless_capture_png(::testing::TempDir() + "menu_popup_left.png");
    popup_close();

    press_keys("F2 2");
    ASSERT_EQ(popup_level_count(), 2);
    EXPECT_EQ(popup_level(0).rect.right, screen_width);
    EXPECT_EQ(popup_level(0).rect.bottom, strip_top);
    EXPECT_GE(popup_level(1).rect.left, 0);
    EXPECT_LT(popup_level(1).rect.right,
              popup_level(0).rect.right - 20);  // opens towards the middle
    EXPECT_LE(popup_level(1).rect.bottom, strip_top);
}

// Dark pixels in a box of the screen: where text or a mark is drawn.
int dark_pixels(int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            uint32_t p = headless_pixel(x, y);
            if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 0x60)
                ++n;
        }
    return n;
}

TEST_F(MenuBarTest, ACheckedItemShowsItsMark)
{
    ASSERT_NE(make_bar(owner, 201), nullptr);
    CheckMenuItem(soft_key_popup(owner, 40001), 40014, MF_BYCOMMAND | MF_CHECKED);
    press_keys("F2 2");  // Angle: Radian (selected), Grad (checked), Degree
    ASSERT_EQ(popup_level_count(), 2);
    RECT r = popup_level(1).rect;
    const int row = 16, number_column = 12, check_column = 10;
    int check_left = r.left + 1 + number_column;
    int grad =
        dark_pixels(check_left, r.top + 1 + row, check_left + check_column, r.top + 1 + 2 * row);
    int degree = dark_pixels(check_left, r.top + 1 + 2 * row, check_left + check_column,
                             r.top + 1 + 3 * row);
    EXPECT_GT(grad, 6);
    EXPECT_EQ(degree, 0);
    headless_capture_png(::testing::TempDir() + "menu_popup.png");
}

TEST_F(MenuBarTest, ThePopupBelongsToTheTopmostWindow)
{
    ASSERT_NE(make_bar(owner, 201), nullptr);
    press_keys("F1");
    ASSERT_TRUE(popup_is_open());
    HWND dialog = make_window(u"Dialog", owner);  // comes up over the owner
    ASSERT_NE(make_bar(dialog, 212), nullptr);
    headless_run_until_idle();
    EXPECT_FALSE(popup_is_open());
    press_keys("F1");
    const std::vector<Received> expected = {{WM_COMMAND, 40030, 0}};
    EXPECT_EQ(received_of(WM_COMMAND), expected);  // the dialog's bar answered, not the owner's
}

TEST_F(MenuBarTest, GoesWithItsOwner)
{
    HWND bar = make_bar(owner, 201);
    press_keys("F1");
    ASSERT_TRUE(popup_is_open());
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(bar));
    EXPECT_FALSE(popup_is_open());
    press_keys("F1 1 1");  // nothing left to send to: no crash, nothing sent
    EXPECT_TRUE(received_of(WM_COMMAND).empty());
}

TEST_F(MenuBarTest, ASecondBarReplacesTheFirst)
{
    HWND first = make_bar(owner, 201);
    HWND second = make_bar(owner, 212);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(SHFindMenuBar(owner), second);
}

TEST_F(MenuBarTest, InitDialogFillsTheClientAreaOfTheScreen)
{
    HWND dialog = CreateWindowExW(0, u"ShellOwner", u"Dialog", WS_VISIBLE, 10, 40, 50, 50, owner,
                                  nullptr, instance, nullptr);
    SHINITDLGINFO info{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN};
    EXPECT_TRUE(SHInitDialog(&info));
    RECT r{};
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, client_top);
    EXPECT_EQ(r.right, screen_width);
    EXPECT_EQ(r.bottom, client_top + client_height);
    info.hDlg = reinterpret_cast<HWND>(0x7777);
    EXPECT_FALSE(SHInitDialog(&info));
}

TEST_F(MenuBarTest, ATallPopupKeepsItsSelectionInSight)
{
    ASSERT_NE(make_bar(owner, 202), nullptr);
    press_keys("F1 Up");  // wraps to the fifteenth item, below the bottom of the screen
    ASSERT_EQ(popup_level_count(), 1);
    RECT r = popup_level(0).rect;
    EXPECT_GE(r.top, 0);
    EXPECT_EQ(r.bottom, screen_height - softkey_strip_height);
    EXPECT_EQ(popup_level(0).selected, 14);
    // the selection is drawn, near the bottom of the popup
    const uint32_t selection = headless_pixel(r.left + 2, r.bottom - 8);
    EXPECT_NE(selection, 0xFFFFFFu);
    EXPECT_EQ(headless_pixel(r.left + 2, r.top + 8), 0xFFFFFFu);
    press_keys("Enter");
    const std::vector<Received> fifteenth = {{WM_COMMAND, 50015, 0}};
    EXPECT_EQ(received_of(WM_COMMAND), fifteenth);

    press_keys("F1 Down 9");  // only items 1-9 have digits
    const std::vector<Received> ninth = {{WM_COMMAND, 50015, 0}, {WM_COMMAND, 50009, 0}};
    EXPECT_EQ(received_of(WM_COMMAND), ninth);
}

}  // namespace
