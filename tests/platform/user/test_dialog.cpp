// Modal dialogs: a dialog driven only by keys and read back after "Ok", the
// focus moving between controls, Back and the action key, the owner disabled
// meanwhile, WM_INITDIALOG, DWL_MSGRESULT, nested dialogs, WM_QUIT, and the
// dialog-unit scale.
#include <string>
#include <vector>

#include "platform/user/window_object.h"
#include "tests/platform/dialog_fixture.h"

namespace {

// The label is not looked up by id, so it takes the usual "no id" value; the other controls need
// distinct ids.
const WORD id_label = 0xFFFF;
const WORD id_sizes = 1000;
const WORD id_spin = 1001;
const WORD id_bold = 1002;
const WORD id_value = 1003;

// A dialog like the calculator's font dialog, with a value field added.
// clang-format off
const DialogItemTemplate font_items[] = {
    // class         text               style                                          ex  x   y   cx   cy  id
    {WC_STATICW,     u"Размер шрифта :", SS_LEFT | WS_GROUP,                            0,  7,  7, 101,  8, id_label},
    {WC_LISTBOXW,    nullptr,           WS_BORDER | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 7, 19, 83, 11, id_sizes},
    {UPDOWN_CLASSW,  u"Размер шрифта",  0x277,                                          0, 75, 20,  18, 11, id_spin},
    {WC_BUTTONW,     u"Жирный",         BS_AUTOCHECKBOX | WS_TABSTOP,                   0,  7, 37,  44, 10, id_bold},
    {WC_EDITW,       nullptr,           WS_BORDER | ES_AUTOHSCROLL,                     0,  7, 52,  80, 12, id_value},
};
// clang-format on
const DialogTemplate font_dialog = {WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                    0,
                                    0,
                                    0,
                                    109,
                                    94,
                                    u"Шрифт",
                                    8,
                                    u"System",
                                    font_items,
                                    5};

const char16_t *const size_names[] = {u"Очень мелкий", u"Мелкий", u"Нормальный", u"Крупный",
                                      u"Очень крупный"};

// The -1 defaults tell "never read back" from real results, since the first size is 0 and an
// unticked box is 0 too.
struct FontResult {
    int size = -1;
    int bold = -1;
    std::u16string value;
    std::vector<WORD> commands;  // every WM_COMMAND id the dialog received
};
// A dialog procedure is a plain function with no test object to write to, so it leaves its results
// in this global, which SetUp clears.
FontResult font_result;

// The procedure most tests use, directly or through a wrapper. Ok reads the controls into
// font_result and ends with 1; cancel ends with 0 and reads nothing. Wrappers handle a message or
// two themselves and pass on the rest.
INT_PTR font_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_INITDIALOG:
        // Lets the test's steps reach the open dialog, and lets the test check afterwards that the
        // handle is dead.
        current_dialog() = dialog;
        for (const char16_t *name : size_names)
            SendDlgItemMessageW(dialog, id_sizes, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        // The dialog's parameter is the index of the size to select, so the names must already be
        // in the list: 4 picks the last of the five.
        SendDlgItemMessageW(dialog, id_sizes, LB_SETCURSEL, static_cast<WPARAM>(lparam), 0);
        return TRUE;
    case WM_COMMAND:
        // Notifications from the controls arrive as WM_COMMAND too, so the list holds control ids
        // from 1000 up as well as IDOK and IDCANCEL.
        font_result.commands.push_back(LOWORD(wparam));
        if (LOWORD(wparam) == IDOK) {
            font_result.size =
                static_cast<int>(SendDlgItemMessageW(dialog, id_sizes, LB_GETCURSEL, 0, 0));
            font_result.bold =
                static_cast<int>(SendDlgItemMessageW(dialog, id_bold, BM_GETCHECK, 0, 0));
            // The 40 includes the terminator, so at most 39 characters are read; n counts the
            // characters copied, and assign takes just those.
            WCHAR text[40];
            UINT n = GetDlgItemTextW(dialog, id_value, text, 40);
            font_result.value.assign(text, n);
            // The controls are read before this call because they go away with the dialog.
            EndDialog(dialog, 1);
        } else if (LOWORD(wparam) == IDCANCEL) {
            EndDialog(dialog, 0);
        }
        return TRUE;
    default: return FALSE;
    }
}

class DialogTest : public ControlTest {
protected:
    void SetUp() override
    {
        // The base class sets up first; then the globals are cleared, since they would otherwise
        // carry the results of the previous test into this one.
        ControlTest::SetUp();
        font_result = FontResult{};
        current_dialog() = nullptr;
    }
};

// Compares only the id, not the notification code, so any notification from a control counts as
// its command.
bool has_command(WORD id)
{
    for (WORD c : font_result.commands)
        if (c == id)
            return true;
    return false;
}

}  // namespace

// The dialog starts at index 4, the last of five sizes, so one step to the right must wrap to
// index 0, the size expected at the end. Each inner list of steps is played while the dialog
// waits.
TEST_F(DialogTest, ADialogDrivenOnlyByKeysGivesItsResultsBack)
{
    INT_PTR result = run_dialog(font_dialog, holder, font_proc, 4,
                                {
                                    keys({VK_RIGHT}),  // the size spinner wraps to the first
                                    keys({VK_DOWN, VK_RETURN}),  // on to the check box, and tick it
                                    keys({VK_DOWN, '1', '2'}),   // on to the value field, type 12
                                    keys({VK_RETURN}),           // the action key: IDOK
                                });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(font_result.size, 0);
    EXPECT_EQ(font_result.bold, BST_CHECKED);
    EXPECT_EQ(font_result.value, u"12");
    EXPECT_FALSE(IsWindow(current_dialog()));
}

// The same key does two things: on the check box it clicks, sending the box's own id, while from
// the edit field in the test above it sends IDOK. Hence both checks on the commands received.
TEST_F(DialogTest, BackCancelsAndTheActionKeyOnACheckBoxOnlyTicksIt)
{
    INT_PTR result = run_dialog(
        font_dialog, holder, font_proc, 2,
        {
            keys({VK_DOWN, VK_RETURN}),
            [] {
                EXPECT_EQ(focused_id(), id_bold);
                EXPECT_EQ(SendDlgItemMessageW(current_dialog(), id_bold, BM_GETCHECK, 0, 0),
                          BST_CHECKED);
                EXPECT_FALSE(has_command(IDOK));
                EXPECT_TRUE(has_command(id_bold));  // BN_CLICKED
            },
            keys({VK_TBACK}),
        });
    // The 0 comes from the IDCANCEL branch of font_proc, so Back reached the procedure as a
    // command.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(font_result.size, -1);  // nothing was read back
    EXPECT_TRUE(has_command(IDCANCEL));
}

TEST_F(DialogTest, UpAndDownVisitTheControlsInOrderAndWrap)
{
    std::vector<int> visited;
    // Capturing by reference is fine here, because the steps run inside run_dialog, while visited
    // still exists.
    auto note = [&] { visited.push_back(focused_id()); };
    run_dialog(font_dialog, holder, font_proc, 0,
               {note, keys({VK_DOWN}), note, keys({VK_DOWN}), note, keys({VK_DOWN}), note,
                keys({VK_UP}), note, keys({VK_UP}), note, keys({VK_TBACK})});
    // The label and the up-down are passed over; the edit has no tab stop but is visited.
    EXPECT_EQ(visited,
              (std::vector<int>{id_sizes, id_bold, id_value, id_sizes, id_value, id_bold}));
}

namespace {

std::vector<WORD> focus_heard;  // ids of EN_SETFOCUS notifications

// Answers WM_INITDIALOG itself, so the size list stays empty and the field starts with a text.
// Everything else, the focus notification included, still goes on to font_proc.
INT_PTR edit_focus_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_INITDIALOG) {
        current_dialog() = dialog;
        focus_heard.clear();
        SetDlgItemTextW(dialog, id_value, u"3.25");
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wparam) == EN_SETFOCUS)
        focus_heard.push_back(LOWORD(wparam));
    return font_proc(dialog, message, wparam, lparam);
}

}  // namespace

TEST_F(DialogTest, AnEditReachedByTheKeysHearsItAndHasItsTextSelected)
{
    run_dialog(font_dialog, holder, edit_focus_proc, 0,
               {keys({VK_UP}),  // from the first control round to the last
                [] {
                    EXPECT_EQ(focused_id(), id_value);
                    EXPECT_EQ(focus_heard, std::vector<WORD>{id_value});
                    DWORD start = 1, end = 0;
                    SendMessageW(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                 reinterpret_cast<LPARAM>(&end));
                    EXPECT_EQ(start, 0u);
                    EXPECT_EQ(end, 4u);
                },
                keys({VK_RETURN})});
    EXPECT_EQ(font_result.value, u"3.25");
}

namespace {

// A step that presses a key with Shift or Ctrl held.
DialogStep held_chord(unsigned held, unsigned vk)
{
    return [held, vk] {
        headless_key_down(held);
        headless_key_press(vk);
        headless_key_up(held);
    };
}

struct FieldCase {
    const char *what;
    std::vector<DialogStep> steps;  // then the action key reads the field back
    std::u16string value;
};

}  // namespace

// The desktop's keys in a dialog: Tab and Shift+Tab go round as Down and Up
// do; a field entered so has its text selected and typing replaces it; once
// the caret moved, typing adds to it, until Ctrl+A selects it all again.
TEST_F(DialogTest, TabAndTheArrowsSelectAFieldTheyEnterAndCtrlASelectsItAgain)
{
    const FieldCase cases[] = {
        {"Up", {keys({VK_UP, '7'})}, u"7"},
        {"Tab Tab", {keys({VK_TAB, VK_TAB, '7'})}, u"7"},
        {"Shift+Tab", {held_chord(VK_SHIFT, VK_TAB), keys({'7'})}, u"7"},
        {"Tab Shift+Tab", {keys({VK_TAB}), held_chord(VK_SHIFT, VK_TAB), keys({'7'})}, u"3.25"},
        {"Up End", {keys({VK_UP, VK_END, '7'})}, u"3.257"},
        {"Up End Ctrl+A", {keys({VK_UP, VK_END}), held_chord(VK_CONTROL, 'A'), keys({'7'})}, u"7"},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(c.what);
        font_result = FontResult{};
        std::vector<DialogStep> steps = c.steps;
        steps.push_back(keys({VK_RETURN}));
        run_dialog(font_dialog, holder, edit_focus_proc, 0, steps);
        EXPECT_EQ(font_result.value, c.value);
    }
}

TEST_F(DialogTest, TheOwnerIsDisabledMeanwhileAndGetsItsFocusBack)
{
    // The dialog is given a child control as its owner, so the test can tell the control that had
    // the focus from the top-level window that must be disabled.
    HWND owner_edit = make(WC_EDITW, 0, 5);
    SetFocus(owner_edit);
    run_dialog(font_dialog, owner_edit, font_proc, 0,
               {[&] {
                    EXPECT_FALSE(IsWindowEnabled(holder));  // the top-level owner, not the child
                    EXPECT_EQ(GetParent(current_dialog()), holder);
                    EXPECT_EQ(topmost_window(), current_dialog());
                },
                keys({VK_TBACK})});
    EXPECT_TRUE(IsWindowEnabled(holder));
    // The focus goes back to the very control that had it, not merely to the window that was
    // enabled again.
    EXPECT_EQ(GetFocus(), owner_edit);
    EXPECT_EQ(topmost_window(), holder);
}

namespace {

// What the last WM_INITDIALOG carried, kept for checks after the dialog has closed.
struct InitRecord {
    int focus_param_id = 0;  // the control wParam names
    LPARAM init_param = 0;
};
InitRecord init_record;
// These two switches steer init_proc. SetUp does not reset them, so a test that changes them has
// to put them back.
bool init_result = true;
bool disable_in_init = false;

// Handles WM_INITDIALOG alone, so the size list is never filled, and leaves the commands to
// font_proc, which is how Back still ends the dialog.
INT_PTR init_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_INITDIALOG) {
        current_dialog() = dialog;
        // Recorded before any control is disabled: wParam was chosen before this handler ran, so
        // it names the first control even when that one is about to be switched off.
        init_record = {GetDlgCtrlID(reinterpret_cast<HWND>(wparam)), lparam};
        if (disable_in_init) {
            EnableWindow(GetDlgItem(dialog, id_sizes), FALSE);
            EnableWindow(GetDlgItem(dialog, id_bold), FALSE);
            EnableWindow(GetDlgItem(dialog, id_value), FALSE);
        }
        // The focus is set only when the answer is FALSE, because with TRUE the dialog manager
        // places the focus itself afterwards.
        if (!init_result)
            SetFocus(GetDlgItem(dialog, id_bold));
        return init_result ? TRUE : FALSE;
    }
    return font_proc(dialog, message, wparam, lparam);
}

}  // namespace

TEST_F(DialogTest, InitDialogGetsTheParamAndChoosesTheFocus)
{
    struct Case {
        const char *name;
        bool result;
        bool disable;
        int focus;  // control id; 0: the dialog itself
    };
    // In the third case the list, the check box and the field are all disabled. The label and the
    // up-down take no focus, so only the dialog itself is left.
    const Case cases[] = {
        {"TRUE focuses the first control", true, false, id_sizes},
        {"FALSE keeps the focus the dialog set", false, false, id_bold},
        {"disabled controls are passed over", true, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        init_result = c.result;
        disable_in_init = c.disable;
        // SetUp runs once for all three cases, so the results are cleared by hand for each.
        font_result = FontResult{};
        INT_PTR result = run_dialog(
            font_dialog, holder, init_proc, 0x1234,
            {[&] { EXPECT_EQ(GetFocus() == current_dialog() ? 0 : focused_id(), c.focus); },
             keys({VK_TBACK})});  // Back cancels wherever the focus is
        EXPECT_EQ(result, 0);
        EXPECT_EQ(init_record.init_param, 0x1234);
        EXPECT_EQ(init_record.focus_param_id, id_sizes);
    }
    // Restores the defaults for later tests that use init_proc.
    init_result = true;
    disable_in_init = false;
}

namespace {

// Serves two tests: one needs a dialog that ends while it is being set up, the other an answer
// other than TRUE to a message.
INT_PTR ending_proc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        EndDialog(dialog, 77);
        return TRUE;
    }
    if (message == WM_APP) {
        // The return value only says that the message was handled; the answer for the sender goes
        // through this slot.
        SetWindowLongW(dialog, DWL_MSGRESULT, 55);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

TEST_F(DialogTest, EndDialogDuringInitEndsAtOnce)
{
    // Called without a script of steps, because the dialog must end before it waits for a key. The
    // 77 shows that the result given during the set-up is not lost.
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &font_dialog, holder, ending_proc, 0), 77);
    EXPECT_TRUE(IsWindowEnabled(holder));
}

TEST_F(DialogTest, AHandledMessageAnswersWithTheMsgResultSlot)
{
    // A window of the dialog class made by hand, with no template and no modal loop, so that
    // messages can be sent straight to it.
    HWND dialog = CreateWindowExW(0, u"#32770", u"", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, holder, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    // The procedure is attached after creation, so ending_proc gets no WM_INITDIALOG here and does
    // not end the dialog.
    SetWindowLongW(dialog, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(ending_proc));
    // 55 is the value in the slot; passing on the procedure's own TRUE would give 1.
    EXPECT_EQ(SendMessageW(dialog, WM_APP, 0, 0), 55);
    EXPECT_EQ(SendMessageW(dialog, WM_APP + 1, 0, 0), 0);  // not handled: the default answer
    EXPECT_FALSE(EndDialog(holder, 1));                    // not a dialog
}

TEST_F(DialogTest, MissingTemplatesAndBadItemsFail)
{
    // Here -1 means that no dialog was made, which sets it apart from the 0 that a cancelled one
    // gives.
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, nullptr, holder, font_proc, 0), -1);
    // The dialog's own data is usable and only its item is not, so the failure comes from creating
    // the control.
    const DialogItemTemplate bad_items[] = {{u"NoSuchClass", nullptr, 0, 0, 0, 0, 10, 10, 1}};
    const DialogTemplate bad = {WS_POPUP, 0, 0, 0, 50, 50, u"", 8, u"System", bad_items, 1};
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &bad, holder, font_proc, 0), -1);
    // No dialog remains to enable the owner again later, so a failed call must leave it enabled
    // and on top.
    EXPECT_TRUE(IsWindowEnabled(holder));
    EXPECT_EQ(topmost_window(), holder);
}

namespace {

// Ok opens a second dialog of the same template, owned by the first, instead of ending it. This Ok
// is not passed to font_proc and so is not recorded; only cancel ends the outer dialog.
INT_PTR outer_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_COMMAND && LOWORD(wparam) == IDOK) {
        HWND before = GetFocus();
        // The argument is worked out first, so everything the inner dialog records is in the list
        // before its result is added. The inner dialog also overwrites current_dialog(), which no
        // longer names the outer one afterwards.
        font_result.commands.push_back(static_cast<WORD>(
            DialogBoxIndirectParamW(nullptr, &font_dialog, dialog, font_proc, 1)));
        EXPECT_EQ(GetFocus(), before);  // back in the outer dialog where it was
        EXPECT_TRUE(IsWindowEnabled(dialog));
        return TRUE;
    }
    return font_proc(dialog, message, wparam, lparam);
}

}  // namespace

// The inner dialog starts at size 1, so one step to the right gives the 2 checked after it closes.
// Both dialogs write to the same font_result.
TEST_F(DialogTest, ADialogOpenedFromADialogReturnsToIt)
{
    INT_PTR result = run_dialog(
        font_dialog, holder, outer_proc, 3,
        {keys({VK_DOWN, VK_DOWN, VK_RETURN}),  // the value field; Ok opens the inner
         keys({VK_RIGHT, VK_RETURN}),          // inner: size 2, and Ok ends it
         [] { EXPECT_EQ(font_result.size, 2); }, keys({VK_TBACK})});  // the outer is cancelled
    EXPECT_EQ(result, 0);
    std::vector<WORD> ends;  // Ok of the inner, its result, cancel of the outer
    // IDOK is 1 and IDCANCEL is 2, so the limit keeps those and the inner result, and drops the
    // control ids from 1000 up.
    for (WORD c : font_result.commands)
        if (c <= IDCANCEL)
            ends.push_back(c);
    EXPECT_EQ(ends, (std::vector<WORD>{IDOK, 1, IDCANCEL}));
}

// The dialog's loop takes the quit message and ends with 0, but must post it again: otherwise
// GetMessageW here would not see it and the program would go on running.
TEST_F(DialogTest, AQuitEndsTheDialogAndReachesTheOuterLoop)
{
    INT_PTR result = run_dialog(font_dialog, holder, font_proc, 0, {[] { PostQuitMessage(3); }});
    EXPECT_EQ(result, 0);
    MSG msg;
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(DialogTest, DialogUnitsFillTheScreenAcross)
{
    // 112 units across map to 176 pixels, the full width, so a unit is 11/7 of a pixel. The
    // heights are checked as limits only.
    RECT widest{0, 0, 112, 94};
    ASSERT_TRUE(MapDialogRect(holder, &widest));
    EXPECT_EQ(widest.right, 176);
    EXPECT_LE(widest.bottom, 180);  // the tallest dialog fits the client area
    RECT label{7, 7, 7 + 101, 7 + 8};
    MapDialogRect(holder, &label);
    EXPECT_GE(label.bottom - label.top, 14);  // a line of the system font

    // Side by side in units stays side by side in pixels: edges are mapped, not sizes.
    RECT left{0, 10, 50, 22}, right{50, 10, 100, 22};
    MapDialogRect(holder, &left);
    MapDialogRect(holder, &right);
    // Both rectangles share the edge at 50 units. Rounding a position and a width separately could
    // leave a gap or an overlap of one pixel; mapping the edge itself gives the same pixel twice.
    EXPECT_EQ(left.right, right.left);
}

// The template is 109 units wide, which would map to about 171 pixels, yet the window must span
// all 176: the dialog is stretched to the client area, while its items keep their mapped places.
TEST_F(DialogTest, ADialogFillsTheClientAreaWithItsItemsInPlace)
{
    run_dialog(font_dialog, holder, font_proc, 0,
               {[] {
                    HWND dialog = current_dialog();
                    RECT d{}, item{};
                    GetWindowRect(dialog, &d);
                    EXPECT_EQ(d.left, 0);
                    EXPECT_EQ(d.right, 176);
                    EXPECT_EQ(d.bottom - d.top, 180);
                    GetWindowRect(GetDlgItem(dialog, id_bold), &item);
                    // The check box's place as its template states it, in units. Window rectangles
                    // are in screen coordinates, so the dialog's own corner is subtracted before
                    // comparing.
                    RECT expected{7, 37, 7 + 44, 37 + 10};
                    MapDialogRect(dialog, &expected);
                    EXPECT_EQ(item.left - d.left, expected.left);
                    EXPECT_EQ(item.top - d.top, expected.top);
                    WCHAR caption[16];
                    GetWindowTextW(dialog, caption, 16);
                    EXPECT_EQ(std::u16string(caption), u"Шрифт");
                    // An id that no control has gives null for the control and a length of 0 for
                    // its text.
                    EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
                    EXPECT_EQ(GetDlgItemTextW(dialog, 4242, caption, 16), 0u);
                },
                keys({VK_TBACK})});
}

// ---- a dialog from the resources, with its soft-key menu bar ---------------------

namespace {

const WORD id_skins = 1005;
// A single list with LBS_SORT, so an index in it follows the sorted order and not the order in
// which names are added.
const DialogItemTemplate chooser_items[] = {
    {WC_LISTBOXW, nullptr,
     WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT, 0, 0, 0,
     110, 85, id_skins},
};
const DialogTemplate chooser = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 0, 112, 89, u"Скин", 8, u"System", chooser_items, 1};
// Menu-bar record 112: no menu, "Ok" 40030 and "Отмена" 40031 as plain buttons.
const WORD ok_cancel_bar[] = {0,      2,        WORD(-2), 40030, 4,  16,    40033, 0,
                              0xFFFF, WORD(-2), 40031,    4,     16, 40008, 0,     0xFFFF};
// The same entry layout as any resource table: the dialog under 114, its bar under 112, and the
// two strings that the bar record names as labels.
const ResourceEntry dialog_entries[] = {
    {5, 114, &chooser, sizeof chooser},
    {10, 112, ok_cancel_bar, sizeof ok_cancel_bar},
    {6, 40033, u"Ok", 0},
    {6, 40008, u"Отмена", 0},
};
const ResourceTable dialog_resources = {dialog_entries,
                                        sizeof dialog_entries / sizeof *dialog_entries, nullptr};

bool take_over_back = false;
bool action_key_ignored = false;  // IDOK is not "Ok": the dialog does not handle it
std::vector<LPARAM> hotkeys;      // lParam of each WM_HOTKEY
std::u16string chosen;

INT_PTR chooser_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_INITDIALOG: {
        current_dialog() = dialog;
        SHINITDLGINFO init{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN};
        SHInitDialog(&init);
        SHMENUBARINFO bar{sizeof(SHMENUBARINFO),
                          dialog,
                          0,
                          112,
                          reinterpret_cast<HINSTANCE>(lparam),
                          0,
                          0,
                          nullptr,
                          0};
        if (!SHCreateMenuBar(&bar))
            return FALSE;
        if (take_over_back)
            SendMessageW(
                bar.hwndMB, SHCMBM_OVERRIDEKEY, VK_TBACK,
                MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, SHMBOF_NODEFAULT | SHMBOF_NOTIFY));
        for (LPCWSTR name : {u"nokia", u"Скин по умолчанию", u"blue"})
            SendDlgItemMessageW(dialog, id_skins, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        return TRUE;
    }
    case WM_HOTKEY: hotkeys.push_back(lparam); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK && action_key_ignored)
            return FALSE;
        if (LOWORD(wparam) == 40030) {
            LRESULT k = SendDlgItemMessageW(dialog, id_skins, LB_GETCURSEL, 0, 0);
            WCHAR text[32] = {};
            if (k >= 0)
                SendDlgItemMessageW(dialog, id_skins, LB_GETTEXT, k,
                                    reinterpret_cast<LPARAM>(text));
            chosen = text;
            EndDialog(dialog, k >= 0 ? 1 : 0);
        } else if (LOWORD(wparam) == 40031 || LOWORD(wparam) == IDCANCEL) {
            EndDialog(dialog, 0);
        }
        return TRUE;
    default: return FALSE;
    }
}

class ChooserTest : public DialogTest {
protected:
    HINSTANCE instance = nullptr;
    void SetUp() override
    {
        DialogTest::SetUp();
        instance = instance_from_resources(&dialog_resources);
        take_over_back = false;
        action_key_ignored = false;
        hotkeys.clear();
        chosen.clear();
    }
    INT_PTR run(std::vector<DialogStep> steps)
    {
        return run_dialog_script(
            [&] {
                return DialogBoxParamW(instance, MAKEINTRESOURCEW(114), holder, chooser_proc,
                                       reinterpret_cast<LPARAM>(instance));
            },
            steps);
    }
};

}  // namespace

TEST_F(ChooserTest, TheOkSoftKeyEndsADialogFromTheResources)
{
    // Nothing is selected at first, so the keys go to index 0, 1, 2 and back to 1. In the font
    // dialog the same Down key would have left the one-line list.
    INT_PTR result = run({keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_UP}),  // a tall list keeps Up/Down
                          [] { EXPECT_EQ(focused_id(), id_skins); }, keys({VK_TSOFT1})});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(chosen, u"nokia");  // sorted: blue, nokia, Скин по умолчанию
}

TEST_F(ChooserTest, OkWithNothingChosenAndTheCancelSoftKey)
{
    // Ok without a selection gives 0 from its own branch; the second run selects a name but
    // cancels, and that branch does not touch chosen, so it stays empty.
    EXPECT_EQ(run({keys({VK_TSOFT1})}), 0);
    EXPECT_EQ(run({keys({VK_DOWN, VK_TSOFT2})}), 0);
    EXPECT_EQ(chosen, u"");
}

TEST_F(ChooserTest, BackTakenOverByTheMenuBarArrivesAsAHotKeyNotACancel)
{
    take_over_back = true;
    INT_PTR result =
        run({keys({VK_TBACK}), [] { EXPECT_TRUE(IsWindow(current_dialog())); },  // still open
             keys({VK_DOWN, VK_TSOFT1})});
    EXPECT_EQ(result, 1);
    // One press gives two hot-key messages, the second marked MOD_KEYUP for the release, and both
    // carry the key in the high word. The result of 1 shows that neither was taken as a cancel.
    EXPECT_EQ(hotkeys,
              (std::vector<LPARAM>{MAKELPARAM(0, VK_TBACK), MAKELPARAM(MOD_KEYUP, VK_TBACK)}));
}

namespace {

// A step that presses a PC key told apart from the phone's by its scan code.
DialogStep pc_key(BYTE vk, BYTE scan)
{
    return [vk, scan] {
        keybd_event(vk, scan, 0, 0);
        keybd_event(vk, scan, KEYEVENTF_KEYUP, 0);
    };
}

}  // namespace

// The phone's Back, taken over, erases (a WM_HOTKEY); the PC's Escape cancels.
TEST_F(ChooserTest, ThePcEscapeCancelsWhereTheMenuBarTookBackOver)
{
    take_over_back = true;
    INT_PTR result = run({keys({VK_DOWN}), pc_key(VK_ESCAPE, scan_code_escape)});
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(hotkeys.empty());
    EXPECT_EQ(chosen, u"");  // "Отмена": nothing read
}

// Where the action key does nothing, the PC's Enter is "Ok", the left soft key.
TEST_F(ChooserTest, ThePcEnterIsOkWhereTheActionKeyDoesNothing)
{
    action_key_ignored = true;
    INT_PTR result =
        run({keys({VK_DOWN, VK_RETURN}),  // the phone's action key: nothing
             [] { EXPECT_TRUE(IsWindow(current_dialog())); }, pc_key(VK_RETURN, scan_code_enter)});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(chosen, u"blue");
}

TEST_F(ChooserTest, AMissingTemplateFails)
{
    // No resource has the id 999, so the call fails before any dialog exists and needs no steps to
    // close one.
    EXPECT_EQ(DialogBoxParamW(instance, MAKEINTRESOURCEW(999), holder, chooser_proc, 0), -1);
}
