// Copy and paste through the hidden edit, and the * and # translation of a
// subclassed edit.
#include <cmath>

#include "app/clipboard.h"
#include "app_fixture.h"
#include "engine/engine.h"
#include "platform/utf.h"

namespace {

TEST_F(AppTest, CopyPutsTheLineOnTheClipboardAndGivesTheKeypadBack)
{
    ASSERT_TRUE(play("1 2 3 * 5 cmd=40056 7").completed);
    std::string text;
    ASSERT_TRUE(headless_clipboard(&text));
    EXPECT_EQ(text, "123.5");
    EXPECT_EQ(seen.line, "123.57");  // the 7 reached the keypad, still typing the number
    EXPECT_EQ(clipboard_busy, 0);
}

TEST_F(AppTest, CopyHidesTheEditAndRedrawsTheDisplay)
{
    ASSERT_TRUE(play("4 show cmd=40056").completed);
    EXPECT_FALSE(IsWindowVisible(clipboard_edit));
    ASSERT_FALSE(seen.invalidated.empty());
    EXPECT_EQ(seen.invalidated.back().rect.bottom, seen.keypad_top);
}

// A copy takes the text shown and leaves the number as it was: all its
// digits, an error, a pending operation.
TEST_F(AppTest, CopyLeavesTheNumberAsItWas)
{
    struct Case {
        const char *keys;
        const char *copied;
        const char *line;  // afterwards
    };
    const Case cases[] = {
        {"left 1 cmd=40056", "ERROR", "ERROR"},  // ln 0
        {"2 left 1 cmd=40056 cmd=40009 right right right right right right soft1", "0.693147",
         "0.69314718056"},  // ln 2, then precision 12
        {"2 right 1 cmd=40056", "2+", "2+"},
        {"2 right 1 cmd=40056 3 enter", "2+", "5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        ASSERT_TRUE(play(c.keys).completed);
        std::string text;
        ASSERT_TRUE(headless_clipboard(&text));
        EXPECT_EQ(text, c.copied);
        EXPECT_EQ(seen.line, c.line);
    }
    ASSERT_TRUE(play_afresh("2 left 1 cmd=40056").completed);
    EXPECT_EQ(seen.current_value, std::log(2.0));
    ASSERT_TRUE(play_afresh("2 right 1 cmd=40056").completed);
    EXPECT_EQ(seen.operator_pending, 1);
}

struct PasteCase {
    const char *keys;
    const char *clipboard;  // null: the clipboard holds no text
    const char *line;
    double value;
    const char *status;  // what the status line says afterwards
};

const std::string forty_digits(40, '1');
const std::string forty_one_digits = forty_digits + "2";

// A paste never loses the number: a text with no number, or one too long for
// the line, leaves it as it was and the status line says why.
// clang-format off
const PasteCase paste_cases[] = {
    {"cmd=40052",            "42",      "42",     42,     ""},
    {"cmd=40019 cmd=40052",  "ff",      "FF",     255,    ""},
    {"cmd=40020 cmd=40052",  "101",     "101",    5,      ""},
    {"7 cmd=40052",          nullptr,   "7",      7,      "Вставка: не число"},
    {"7 cmd=40052",          "",        "7",      7,      "Вставка: не число"},
    {"7 cmd=40052",          "abc",     "7",      7,      "Вставка: не число"},
    {"7 cmd=40052 8",        "abc",     "78",     78,     ""},  // until the next key
    {"7 cmd=40052",          "1,5",     "1.5",    1.5,    ""},
    {"7 cmd=40052",          "1 000",   "1000",   1000,   ""},
    {"7 cmd=40052",          "1,234.5", "1234.5", 1234.5, ""},
    {"7 cmd=40052",          "0x1F",    "31",     31,     ""},
    {"7 cmd=40052",          forty_one_digits.c_str(), "7", 7, "Вставка: число длиннее строки"},
    {"2 right 1 cmd=40052 enter", "3",  "5",      5,      ""},  // the pending addition survives the paste
};
// clang-format on

TEST_F(AppTest, PasteReadsTheClipboardInTheRepresentation)
{
    for (const PasteCase &c : paste_cases) {
        SCOPED_TRACE(std::string(c.keys) + " pasting " + (c.clipboard ? c.clipboard : "nothing"));
        SetUp();
        if (c.clipboard)
            headless_set_clipboard(c.clipboard);
        else
            headless_clear_clipboard();
        ASSERT_TRUE(play(c.keys).completed);
        EXPECT_EQ(seen.line, c.line);
        EXPECT_DOUBLE_EQ(seen.current_value, c.value);
        EXPECT_EQ(headless_status(), c.status);
    }
}

TEST_F(AppTest, PasteTakesFortyCharacters)
{
    headless_set_clipboard(forty_digits);
    ASSERT_TRUE(play("cmd=40052").completed);
    EXPECT_DOUBLE_EQ(seen.current_value, 1111111111111111111111111111111111111111.0);
}

TEST_F(AppTest, SubclassedEditTypesAPointForStarAndPound)
{
    static HWND edit = nullptr;
    static HRESULT first = 1, second = 1;
    static std::string typed;
    int shows = 0;
    ASSERT_TRUE(play("show show", [&shows] {
                    if (shows++ == 0) {
                        edit = CreateWindowExW(0, WC_EDITW, u"", WS_CHILD | WS_VISIBLE, 0, 0, 176,
                                               20, main_window, nullptr, app_instance, nullptr);
                        first = subclass_edit(edit);
                        second = subclass_edit(edit);
                        SetFocus(edit);
                        headless_type(u"1*2#");
                    } else {
                        WCHAR text[16] = {};
                        GetWindowTextW(edit, text, 16);
                        typed = utf8_from_wide(text);
                    }
                }).completed);
    EXPECT_EQ(first, S_OK);
    EXPECT_EQ(second, E_FAIL);  // already subclassed
    EXPECT_EQ(typed, "1.2.");
}

}  // namespace
