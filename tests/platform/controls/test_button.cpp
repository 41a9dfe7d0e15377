// Check boxes: the check state, clicks that toggle the automatic kind, and
// BN_CLICKED to the parent.
#include "tests/platform/control_fixture.h"

// Runs three kinds of check box through the same steps: set and clear the state by message, then
// click. Only the automatic kind changes its own state, while a plain one just notifies its owner
// and a disabled one does neither.
TEST_F(ControlTest, ACheckBoxKeepsItsStateAndTheAutomaticKindToggles)
{
    struct Case {
        const char *name;
        DWORD style;
        bool enabled;
        LRESULT after_click;
        size_t clicked;  // BN_CLICKED notifications
    };
    const Case cases[] = {
        {"automatic: a click toggles", BS_AUTOCHECKBOX, true, BST_CHECKED, 1},
        {"plain: the owner toggles", BS_CHECKBOX, true, BST_UNCHECKED, 1},
        {"disabled: nothing happens", BS_AUTOCHECKBOX, false, BST_UNCHECKED, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp clears the list only once per test, so each case has to do it again.
        notifications().clear();
        HWND box = make(WC_BUTTONW, c.style, 1002, {10, 10, 100, 26}, u"Жирный");
        EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
        EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
        SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
        EnableWindow(box, c.enabled);
        SendMessageW(box, BM_CLICK, 0, 0);
        EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), c.after_click);
        // Exactly this many codes and no others: the two BM_SETCHECK messages above must not
        // notify the parent.
        EXPECT_EQ(codes_from(box), std::vector<int>(c.clicked, BN_CLICKED));
        for (const Notification &n : notifications())
            EXPECT_EQ(n.id, 1002);
        DestroyWindow(box);
    }
}

TEST_F(ControlTest, TheSpaceBarClicksAFocusedCheckBox)
{
    HWND box = make(WC_BUTTONW, BS_AUTOCHECKBOX, 3, {10, 10, 100, 26}, u"Жирный");
    // Keys go to the focused window, so without this the space bar would not reach the box.
    SetFocus(box);
    press(VK_SPACE);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    // The second press shows that the key toggles the state rather than just setting it.
    press(VK_SPACE);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}
