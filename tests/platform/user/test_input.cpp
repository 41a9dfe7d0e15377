// Input: key messages for the focus window, keybd_event behind pending input,
// key state as of the message being handled, close and raise from the host.
#include "tests/platform/fixture.h"

namespace {

using InputTest = PlatformTest;

TEST_F(InputTest, SynthesisedKeysArriveAfterTheHandlerReturnsInOrder)
{
    HWND main = make_main();
    HWND edit = make_child(main, 1, {0, 0, 10, 10});
    headless_run_until_idle();
    std::vector<std::string> order;
    on_message = [&](HWND w, UINT m, WPARAM wp, LPARAM, bool *) -> LRESULT {
        if (m == WM_COMMAND) {  // as the clipboard copy does: focus the edit, chord the keys
            // The queued '9' was pressed before this focus change, yet the expected log has it at
            // edit. The window for a key is chosen when the key is taken from the queue, and the
            // posted WM_COMMAND is handled ahead of waiting input.
            SetFocus(edit);
            keybd_event(VK_SHIFT, 0, KEYEVENTF_SILENT, 0);
            keybd_event(VK_END, 0, KEYEVENTF_SILENT, 0);
            keybd_event(VK_END, 0, KEYEVENTF_KEYUP | KEYEVENTF_SILENT, 0);
            keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP | KEYEVENTF_SILENT, 0);
            order.push_back("command done");
        }
        // GetKeyState sets the high bit of a SHORT for a key that is down, so a negative value
        // means held. '9' and VK_SHIFT itself both record "down"; VK_END records "shift+end" only
        // if the shift key-down was handled before it and the shift key-up was not.
        if (m == WM_KEYDOWN && w == edit)
            order.push_back(wp == VK_END && GetKeyState(VK_SHIFT) < 0 ? "shift+end" : "down");
        return 0;
    };
    headless_key_press('9');  // already waiting: it comes before the synthesised keys
    PostMessageW(main, WM_COMMAND, 40056, 0);
    headless_run_until_idle();
    EXPECT_EQ(order, (std::vector<std::string>{"command done", "down", "down", "shift+end"}));
    const std::vector<Logged> expected = {
        {edit, WM_KEYDOWN, '9'},    {edit, WM_KEYUP, '9'},    {edit, WM_KEYDOWN, VK_SHIFT},
        {edit, WM_KEYDOWN, VK_END}, {edit, WM_KEYUP, VK_END}, {edit, WM_KEYUP, VK_SHIFT},
    };
    EXPECT_EQ(logged({WM_KEYDOWN, WM_KEYUP}), expected);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // released again
}

TEST_F(InputTest, KeyStateFollowsTheMessageBeingHandledNotTheQueue)
{
    make_main();
    headless_run_until_idle();
    std::vector<bool> control_down;
    on_message = [&](HWND, UINT m, WPARAM wp, LPARAM, bool *) -> LRESULT {
        if (m == WM_KEYDOWN && wp == 'C')
            control_down.push_back(GetKeyState(VK_CONTROL) < 0);
        return 0;
    };
    // All the presses are queued before anything is handled. By then control is up again, so a
    // state that followed the host would give false, false, false; only one that moves with each
    // handled message gives true for the middle 'C'.
    headless_key_press('C');
    headless_key_down(VK_CONTROL);
    headless_key_press('C');
    headless_key_up(VK_CONTROL);
    headless_key_press('C');
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);  // nothing taken from the queue yet
    headless_run_until_idle();
    EXPECT_EQ(control_down, (std::vector<bool>{false, true, false}));
}

TEST_F(InputTest, KeyMessagesCarryRepeatAndTransitionBits)
{
    make_main();
    headless_run_until_idle();
    std::vector<LPARAM> seen;
    on_message = [&](HWND, UINT m, WPARAM, LPARAM lp, bool *) -> LRESULT {
        if (m == WM_KEYDOWN || m == WM_KEYUP)
            seen.push_back(lp);
        return 0;
    };
    headless_key_down(VK_DOWN);
    headless_key_down(VK_DOWN);  // auto-repeat
    headless_key_up(VK_DOWN);
    headless_run_until_idle();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], 1);
    // Bit 30 says the key was already down before this message. The low word stays 1 because the
    // second press arrives as its own message and is not merged into a repeat count of 2.
    EXPECT_EQ(seen[1], 1 | (1 << 30));
    // A key-up sets bit 31 (transition) and bit 30 (was down) over a count of 1, which gives
    // 0xC0000001. The cast keeps the low 32 bits, so sign extension in a wider LPARAM does not
    // matter.
    EXPECT_EQ(static_cast<DWORD>(seen[2]), 0xC0000001u);
}

TEST_F(InputTest, WithoutFocusKeysGoToTheActiveWindow)
{
    HWND main = make_main();
    headless_run_until_idle();
    // Clearing the focus leaves main active, and the key falls back to it instead of being lost.
    SetFocus(nullptr);
    headless_key_press(VK_TTALK);
    headless_run_until_idle();
    EXPECT_EQ(logged({WM_KEYDOWN}), (std::vector<Logged>{{main, WM_KEYDOWN, VK_TTALK}}));
}

TEST_F(InputTest, CloseFromTheHostGoesToTheTopmostWindow)
{
    HWND main = make_main();
    headless_run_until_idle();
    headless_close();
    headless_run_until_idle();
    EXPECT_EQ(logged({WM_CLOSE}), (std::vector<Logged>{{main, WM_CLOSE, 0}}));
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(InputTest, RaiseFromTheHostBringsTheWindowForward)
{
    make_main();
    headless_run_until_idle();
    unsigned before = headless_raise_count();
    headless_raise();
    headless_run_until_idle();
    EXPECT_EQ(headless_raise_count(), before + 1);
}

TEST_F(InputTest, InputWithNoWindowIsDroppedQuietly)
{
    headless_key_press('1');
    headless_type(u"x");
    headless_close();
    headless_run_until_idle();
    EXPECT_EQ(headless_pending_input(), 0u);
    // 300 is beyond the 256 virtual-key codes, so the lookup must answer 0 and not index past a
    // key table.
    EXPECT_EQ(GetKeyState(300), 0);
}

}  // namespace
