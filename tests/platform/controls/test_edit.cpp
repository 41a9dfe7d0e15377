// The edit control: the clipboard shortcuts as the calculator drives them,
// typing, caret and selection, limits, the disabled state, notifications and
// scrolling.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/utf.h"
#include "tests/platform/control_fixture.h"
#include "tests/platform/synthesised_keys.h"

namespace {

DWORD selection(HWND edit)
{
    DWORD start = 99, end = 99;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return MAKELONG(start, end);
}

class EditTest : public ControlTest {
protected:
    HWND edit = nullptr;
    void SetUp() override
    {
        ControlTest::SetUp();
        edit = make(WC_EDITW, ES_AUTOHSCROLL, 7);
    }
};

}  // namespace

TEST_F(EditTest, CopyBySynthesisedKeysTakesTheWholeTextAndLeavesTheCaretAtTheStart)
{
    headless_set_clipboard("old");
    SetWindowTextW(edit, u"123.5");
    SetFocus(edit);
    send_chord(VK_SHIFT, VK_END);  // select from the caret to the end
    send_chord(VK_CONTROL, 'C');
    send_chord(VK_HOME, 0);
    headless_run_until_idle();

    std::string clip;
    ASSERT_TRUE(headless_clipboard(&clip));
    EXPECT_EQ(clip, "123.5");
    EXPECT_EQ(window_text(edit), u"123.5");  // the C of Ctrl+C typed nothing
    EXPECT_EQ(selection(edit), MAKELONG(0, 0));
}

TEST_F(EditTest, PasteTakesTheFirstLineOfTheClipboardUnfiltered)
{
    struct Case {
        const char *clipboard;  // null: the clipboard holds no text
        const char16_t *before;
        const char16_t *after;
    };
    // clang-format off
    const Case cases[] = {
        {"123.5", u"", u"123.5"},       // ES_NUMBER does not filter what is pasted
        {"ff", u"", u"ff"},
        {"42\r\n", u"", u"42"},         // a copied line often ends with a line break
        {"ab\ncd", u"", u"ab"},
        {"Пи=3.14", u"", u"Пи=3.14"},   // UTF-8 from the system becomes UTF-16
        {nullptr, u"", u""},
        {"", u"7", u"7"},                // an empty clipboard inserts nothing
    };
    // clang-format on
    HWND number = make(WC_EDITW, ES_NUMBER, 8, {10, 40, 110, 60});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clipboard ? c.clipboard : "(no text)");
        if (c.clipboard)
            headless_set_clipboard(c.clipboard);
        else
            headless_clear_clipboard();
        SetWindowTextW(number, c.before);
        SetFocus(number);
        send_chord(VK_CONTROL, 'V');
        headless_run_until_idle();
        EXPECT_EQ(window_text(number), c.after);
    }
}

TEST_F(EditTest, PasteReplacesTheSelectionAndKeepsToTheTextLimit)
{
    SetWindowTextW(edit, u"1234");
    SendMessageW(edit, EM_SETSEL, 1, 3);
    headless_set_clipboard("abc");
    SetFocus(edit);
    chord(VK_CONTROL, 'V');
    EXPECT_EQ(window_text(edit), u"1abc4");
    EXPECT_EQ(selection(edit), MAKELONG(4, 4));

    SendMessageW(edit, EM_LIMITTEXT, 7, 0);
    headless_set_clipboard("xyz");
    chord(VK_CONTROL, 'V');
    EXPECT_EQ(window_text(edit), u"1abcxy4");  // only two characters had room
}

TEST_F(EditTest, CopyWithoutASelectionLeavesTheClipboardAlone)
{
    headless_set_clipboard("kept");
    SetWindowTextW(edit, u"99");
    SetFocus(edit);
    chord(VK_CONTROL, 'C');
    std::string clip;
    ASSERT_TRUE(headless_clipboard(&clip));
    EXPECT_EQ(clip, "kept");
}

TEST_F(EditTest, TypingInsertsAtTheCaretAndBackspaceErases)
{
    struct Case {
        DWORD style;
        const char16_t *start;
        int caret;
        const char16_t *typed;  // \b is a backspace
        const char16_t *result;
    };
    const Case cases[] = {
        {0, u"", 0, u"12a", u"12a"},
        {ES_NUMBER, u"", 0, u"1a.2", u"12"},  // typed characters are digits only
        {0, u"15", 1, u"3", u"135"},
        {0, u"135", 3, u"\b\b", u"1"},
        {0, u"135", 0, u"\b", u"135"},  // nothing before the caret
        {ES_READONLY, u"135", 3, u"\b9", u"135"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof *cases; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(testing::Message() << "row " << i);
        HWND e = make(WC_EDITW, c.style, 9, {10, 40, 110, 60});
        SetWindowTextW(e, c.start);
        SendMessageW(e, EM_SETSEL, c.caret, c.caret);
        SetFocus(e);
        for (const char16_t *p = c.typed; *p; ++p)
            SendMessageW(e, WM_CHAR, *p == u'\b' ? 8 : *p, 1);
        EXPECT_EQ(window_text(e), c.result);
        DestroyWindow(e);
    }
}

TEST_F(EditTest, KeysOfThePhoneTypeThroughTranslateMessage)
{
    SetFocus(edit);
    press('4');
    press(VK_TSTAR);  // the calculator's translation later turns this into a point
    press('2');
    EXPECT_EQ(window_text(edit), u"4*2");
    press(VK_BACK);
    EXPECT_EQ(window_text(edit), u"4*");
}

TEST_F(EditTest, CaretAndSelectionFollowTheKeys)
{
    SetWindowTextW(edit, u"abcdef");
    EXPECT_EQ(selection(edit), MAKELONG(0, 0));  // WM_SETTEXT leaves the caret at the start
    SetFocus(edit);
    press(VK_END);
    EXPECT_EQ(selection(edit), MAKELONG(6, 6));
    chord(VK_SHIFT, VK_LEFT);
    chord(VK_SHIFT, VK_LEFT);
    EXPECT_EQ(selection(edit), MAKELONG(4, 6));
    press(VK_LEFT);  // a selection collapses to its start
    EXPECT_EQ(selection(edit), MAKELONG(4, 4));
    chord(VK_SHIFT, VK_HOME);
    EXPECT_EQ(selection(edit), MAKELONG(0, 4));
    SendMessageW(edit, WM_CHAR, u'X', 1);  // typing replaces the selection
    EXPECT_EQ(window_text(edit), u"Xef");
    press(VK_DELETE);
    EXPECT_EQ(window_text(edit), u"Xf");
    press(VK_RIGHT);
    press(VK_RIGHT);  // stops at the end
    EXPECT_EQ(selection(edit), MAKELONG(2, 2));
}

TEST_F(EditTest, SetSelAndGetTextFollowTheRealControl)
{
    SetWindowTextW(edit, u"hello");
    SendMessageW(edit, EM_SETSEL, 0, -1);
    EXPECT_EQ(selection(edit), MAKELONG(0, 5));
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);  // start -1: no selection
    EXPECT_EQ(selection(edit), MAKELONG(5, 5));
    SendMessageW(edit, EM_SETSEL, 2, 99);
    EXPECT_EQ(selection(edit), MAKELONG(2, 5));

    WCHAR small[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(GetWindowTextW(edit, small, 4), 3);  // count includes the terminator
    EXPECT_EQ(std::u16string(small), u"hel");
    EXPECT_EQ(GetWindowTextLengthW(edit), 5);
    EXPECT_EQ(SendMessageW(edit, EM_SETINPUTMODE, 0, 2), TRUE);
    EXPECT_EQ(SendMessageW(edit, EM_GETINPUTMODE, 0, 0), 2);
}

TEST_F(EditTest, ADisabledEditRefusesChangesButTakesProgramText)
{
    SetWindowTextW(edit, u"12");
    SetFocus(edit);
    EnableWindow(edit, FALSE);
    headless_set_clipboard("9");
    SendMessageW(edit, WM_CHAR, u'5', 1);
    SendMessageW(edit, WM_CHAR, 8, 1);
    SendMessageW(edit, WM_PASTE, 0, 0);
    SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(window_text(edit), u"12");
    SetWindowTextW(edit, u"34");
    EXPECT_EQ(window_text(edit), u"34");
}

TEST_F(EditTest, TheParentHearsFocusAndChanges)
{
    SetFocus(edit);
    SendMessageW(edit, WM_CHAR, u'1', 1);
    press(VK_LEFT);  // moving the caret changes nothing
    SetFocus(holder);
    EXPECT_EQ(codes_from(edit), (std::vector<int>{EN_SETFOCUS, EN_CHANGE, EN_KILLFOCUS}));
    for (const Notification &n : notifications())
        EXPECT_EQ(n.id, 7);
}

namespace {

// Dark pixels of a screen rectangle.
int ink_in(const RECT &r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if ((headless_pixel(x, y) & 0xFF) < 0x80)
                ++n;
    return n;
}

}  // namespace

TEST_F(EditTest, TheViewScrollsToKeepTheCaretVisible)
{
    // Heavy letters first and light points last: which end is shown can be told by ink.
    HWND narrow = make(WC_EDITW, ES_AUTOHSCROLL, 10, {10, 50, 60, 70});
    SetWindowTextW(narrow, u"WWWWWWWWWWWWWWWW................");
    SetFocus(narrow);
    headless_run_until_idle();
    RECT on_screen{};
    GetWindowRect(narrow, &on_screen);
    RECT inside{on_screen.left + 3, on_screen.top + 2, on_screen.right - 3, on_screen.bottom - 2};
    int at_start = ink_in(inside);
    press(VK_END);
    int at_end = ink_in(inside);
    press(VK_HOME);
    EXPECT_GT(at_start, 0);
    EXPECT_LT(at_end * 3, at_start);
    EXPECT_EQ(ink_in(inside), at_start);
}

TEST_F(EditTest, ALongPasteShowsTheSameEndAsTypingIt)
{
    // Mixed widths, Cyrillic and a pair of surrogates, long enough to scroll
    // many times the field's width (and short of what window_text reads).
    const char16_t *pieces[] = {u"Wi.1Шm ", u"ll", u"\U0001D70B=3.14 ", u"MW"};
    std::u16string text;
    for (int i = 0; i < 40; ++i)
        text += pieces[i % 4];
    HWND pasted = make(WC_EDITW, ES_AUTOHSCROLL, 11, {10, 40, 90, 60});
    HWND typed = make(WC_EDITW, ES_AUTOHSCROLL, 12, {10, 70, 90, 90});
    headless_set_clipboard(utf8_from_wide(text).c_str());
    SetFocus(pasted);
    send_chord(VK_CONTROL, 'V');
    headless_run_until_idle();
    ASSERT_EQ(window_text(pasted), text);
    SetFocus(typed);
    for (char16_t c : text)
        SendMessageW(typed, WM_CHAR, c, 1);
    ASSERT_EQ(window_text(typed), text);
    auto shown = [](HWND edit) {  // the inside of the frame, with the focus and so the caret
        SetFocus(edit);
        headless_run_until_idle();
        RECT r{};
        GetWindowRect(edit, &r);
        std::vector<uint32_t> pixels;
        for (int y = r.top + 2; y < r.bottom - 2; ++y)
            for (int x = r.left + 2; x < r.right - 2; ++x)
                pixels.push_back(headless_pixel(x, y));
        return pixels;
    };
    std::vector<uint32_t> shown_pasted = shown(pasted), shown_typed = shown(typed);
    EXPECT_EQ(shown_pasted, shown_typed);
    EXPECT_GT(std::count_if(shown_typed.begin(), shown_typed.end(),
                            [](uint32_t p) { return (p & 0xFF) < 0x80; }),
              0);
}
