// The up-down control with a list box buddy (the spinner): the automatic
// buddy and its placement, Left/Right stepping, wrapping and stopping; and the
// plain position calls with another buddy.
#include <vector>

#include "tests/platform/control_fixture.h"

namespace {

// The buddy is picked from what already exists, so both styles rely on the list being made before
// the arrows.
const DWORD wrapping_spinner =
    0x277;  // wrap, buddy int, align right, auto buddy, arrow keys, horizontal
// Bit 0 is the wrap flag: 0x277 with it cleared is 0x276.
const DWORD stopping_spinner = 0x276;  // the same without wrap

struct Spinner {
    HWND list;
    HWND updown;
};

}  // namespace

// Builds the list and arrows pair that the spinner tests drive; the last test makes its own
// windows because its buddy is an edit control.
class UpDownTest : public ControlTest {
protected:
    // Makes a list of count items with one selected, then the up-down control. The list has to
    // come first, since the automatic buddy is the control created just before. A selected of -1
    // leaves nothing selected, and a count of 0 gives an empty list.
    Spinner spinner(DWORD updown_style, int count, int selected)
    {
        HWND list = make(WC_LISTBOXW, LBS_NOTIFY | WS_BORDER, 100, {10, 20, 140, 38});
        for (int i = 0; i < count; ++i) {
            WCHAR text[8];
            // Each item's text is its own index. Eight characters leave ample room, as the largest
            // list here has 12 items and ends with "11".
            wide_format(text, 8, u"%d", i);
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
        // Selecting by message sends no LBN_SELCHANGE, so the setup adds nothing to the
        // notifications a test counts later.
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
        HWND updown = make(UPDOWN_CLASSW, updown_style, 101, {118, 20, 146, 38});
        return {list, updown};
    }
};

TEST_F(UpDownTest, TheBuddyIsThePreviousControlAndGivesUpRoomForTheArrows)
{
    Spinner s = spinner(wrapping_spinner, 3, 0);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(s.updown, UDM_GETBUDDY, 0, 0)), s.list);
    RECT list{}, arrows{};
    GetWindowRect(s.list, &list);
    GetWindowRect(s.updown, &arrows);
    // The list was made from x = 10 to 140, hence 130 wide. Screen coordinates are compared
    // relative to the list's left edge, which does not move.
    EXPECT_EQ(arrows.right, list.left + 130);  // at the list's old right edge
    EXPECT_EQ(arrows.right - arrows.left, 28);
    // The arrows keep their width of 28 and move from 118..146 to 112..140, so the list shrinks to
    // end at 112.
    EXPECT_EQ(list.right, arrows.left);  // the list ends where they begin
    EXPECT_EQ(arrows.top, list.top);
    EXPECT_EQ(arrows.bottom, list.bottom);
}

TEST_F(UpDownTest, LeftAndRightStepTheListWrappingOrStopping)
{
    struct Case {
        const char *name;
        DWORD style;
        int count;
        int start;
        std::vector<unsigned> keys;
        int end;
        int notifications;
    };
    // A step that cannot move the selection must also stay silent. In "steps both ways" the
    // selection goes 5, 6, 7, 6: three changes, three notifications.
    const Case cases[] = {
        {"wraps past the last", wrapping_spinner, 5, 4, {VK_RIGHT}, 0, 1},
        {"wraps before the first", wrapping_spinner, 5, 0, {VK_LEFT}, 4, 1},
        {"stops at the last", stopping_spinner, 12, 11, {VK_RIGHT}, 11, 0},
        {"stops at the first", stopping_spinner, 12, 0, {VK_LEFT, VK_LEFT}, 0, 0},
        {"steps both ways", stopping_spinner, 12, 5, {VK_RIGHT, VK_RIGHT, VK_LEFT}, 6, 3},
        {"nothing selected starts at the first", stopping_spinner, 3, -1, {VK_RIGHT}, 0, 1},
        {"an empty list stays empty", wrapping_spinner, 0, -1, {VK_RIGHT, VK_LEFT}, LB_ERR, 0},
        {"up and down are not its keys", wrapping_spinner, 3, 1, {VK_UP, VK_DOWN}, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives for the whole test, so codes left by the previous row would otherwise
        // be counted in this one.
        notifications().clear();
        Spinner s = spinner(c.style, c.count, c.start);
        // The list has the focus, not the arrows: Left and Right must work the spinner while the
        // keys go to the buddy.
        SetFocus(s.list);
        for (unsigned vk : c.keys)
            press(vk);
        EXPECT_EQ(SendMessageW(s.list, LB_GETCURSEL, 0, 0), c.end);
        std::vector<int> codes = codes_from(s.list);
        // The round brackets matter: they make a vector of that many LBN_SELCHANGE codes, where
        // braces would make a vector of two numbers.
        EXPECT_EQ(codes, std::vector<int>(c.notifications, LBN_SELCHANGE));
        // The next row makes a new pair with the same ids, 100 and 101, so the old one must be
        // gone.
        DestroyWindow(s.updown);
        DestroyWindow(s.list);
    }
}

TEST_F(UpDownTest, WithAListBuddyThePositionIsTheSelection)
{
    Spinner s = spinner(stopping_spinner, 4, 2);
    EXPECT_EQ(SendMessageW(s.updown, UDM_GETPOS, 0, 0), 2);
    // UDM_SETPOS answers with the position before the change, hence 2 while the list moves to 3.
    EXPECT_EQ(SendMessageW(s.updown, UDM_SETPOS, 0, MAKELPARAM(3, 0)), 2);
    EXPECT_EQ(SendMessageW(s.list, LB_GETCURSEL, 0, 0), 3);
    EXPECT_TRUE(codes_from(s.list).empty());  // a program's change is not the user's
    SendMessageW(s.list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // The position is in the low word; a nonzero high word says that it could not be read.
    EXPECT_NE(HIWORD(SendMessageW(s.updown, UDM_GETPOS, 0, 0)), 0);  // no position
}

TEST_F(UpDownTest, ThePlainPositionKeepsToItsRangeAndWritesTheBuddy)
{
    HWND edit = make(WC_EDITW, 0, 200, {10, 60, 80, 78});
    HWND updown =
        make(UPDOWN_CLASSW, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS, 201, {80, 60, 96, 78});
    // The upper limit goes in the low word and the lower in the high word, both as signed 16-bit
    // values.
    SendMessageW(updown, UDM_SETRANGE, 0, MAKELPARAM(10, -5));  // upper 10, lower -5
    EXPECT_EQ(SendMessageW(updown, UDM_GETRANGE, 0, 0), MAKELONG(10, -5));
    EXPECT_EQ(SendMessageW(updown, UDM_SETPOS, 0, MAKELPARAM(42, 0)), 0);
    EXPECT_EQ(SendMessageW(updown, UDM_GETPOS, 0, 0), 10);  // kept within the range
    EXPECT_EQ(window_text(edit), u"10");
    // Sent straight to the arrows, without focus or buddy: Down lowers the position from 10 to 9.
    SendMessageW(updown, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(SendMessageW(updown, UDM_GETPOS, 0, 0), 9);
    // -9 has to be cut to a 16-bit word to travel in the message. It is below the range and ends
    // as -5, and the cast to short on reading restores the sign.
    SendMessageW(updown, UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(-9), 0));
    EXPECT_EQ(static_cast<short>(SendMessageW(updown, UDM_GETPOS, 0, 0)), -5);
    EXPECT_EQ(window_text(edit), u"-5");

    // UDM_SETBUDDY returns the buddy it replaces, which shows that the first edit had been taken
    // automatically.
    HWND other = make(WC_EDITW, 0, 202, {10, 90, 80, 108});
    EXPECT_EQ(reinterpret_cast<HWND>(
                  SendMessageW(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(other), 0)),
              edit);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(updown, UDM_GETBUDDY, 0, 0)), other);
}
