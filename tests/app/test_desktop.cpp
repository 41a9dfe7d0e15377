// The desktop program around the phone: the PC's own keys, the status line and
// tooltips of the desktop frame, the mouse as a finger on the phone screen,
// and closing the desktop window whatever is open.
#include <cctype>
#include <cstring>
#include <deque>
#include <sstream>

#include "app_fixture.h"
#include "engine/engine.h"
#include "platform/screen_geometry.h"
#include "platform/shell/menu_popup.h"
#include "platform/utf.h"
#include "res/resource_ids.h"
#include "skin/skin.h"

namespace {

struct DesktopWord {
    const char *word;
    unsigned vk;
};

// clang-format off
// word    the desktop key it presses (the driver's words stay the phone's keys)
const DesktopWord desktop_words[] = {
    {"+",   VK_ADD},
    {"-",   VK_SUBTRACT},
    {"x",   VK_MULTIPLY},
    {"/",   VK_DIVIDE},
    {"del", VK_DELETE},
    {"a",   'A'},
    {"b",   'B'},
    {"e",   'E'},
    {"f",   'F'},
    {"g",   'G'},
};

struct LayoutWord {
    const char *word;
    unsigned vk;
    char16_t typed;
};

// word  a key of the Russian layout as the desktop hosts hand it: the Latin key
//       at its place, typing the layout's character
const LayoutWord russian_words[] = {
    {"ф", 'A', u'ф'},
    {"и", 'B', u'и'},
    {"с", 'C', u'с'},
    {"в", 'D', u'в'},
    {"у", 'E', u'у'},
    {"а", 'F', u'а'},
    {"№", VK_TPOUND, u'№'},  // Shift+3
};
// clang-format on

class DesktopTest : public AppTest {
protected:
    // Plays driver words where the words above, and ctrl+c / ctrl+v, press
    // those desktop keys, the Russian words press their keys, and char=X types
    // X as a character with no key (an input method, Caps Lock), where text=
    // types as the PC keyboard does (each takes the place of a "show").
    KeyScriptRun play_desktop(const std::string &keys, std::function<void()> first = nullptr,
                              std::function<void()> last = nullptr)
    {
        std::istringstream in(keys);
        std::string word, script;
        auto actions = std::make_shared<std::deque<std::function<void()>>>();
        if (first) {
            actions->push_back(first);
            script = "show";
        }
        while (in >> word) {
            std::function<void()> action;
            for (const DesktopWord &d : desktop_words)
                if (word == d.word)
                    action = [vk = d.vk] { headless_key_press(vk); };
            for (const LayoutWord &r : russian_words)
                if (word == r.word)
                    action = [r] {
                        headless_key_down(r.vk, r.typed);
                        headless_key_up(r.vk);
                    };
            if (word.rfind("char=", 0) == 0)
                action = [text = wide_from_utf8(word.substr(5))] { headless_type(text); };
            if (word.rfind("ctrl+", 0) == 0) {  // ctrl+c, ctrl+shift+z
                bool shift = word.rfind("ctrl+shift+", 0) == 0;
                unsigned letter = (unsigned)std::toupper((unsigned char)word.back());
                action = [letter, shift] {
                    headless_key_down(VK_CONTROL);
                    if (shift)
                        headless_key_down(VK_SHIFT);
                    headless_key_press(letter);
                    if (shift)
                        headless_key_up(VK_SHIFT);
                    headless_key_up(VK_CONTROL);
                };
            }
            if (action)
                actions->push_back(action);
            script += (script.empty() ? "" : " ") + (action ? std::string("show") : word);
        }
        if (last) {
            actions->push_back(last);
            script += " show";
        }
        return play(script, [actions] {
            if (actions->empty())
                return;
            auto action = actions->front();
            actions->pop_front();
            action();
        });
    }
};

struct DesktopCase {
    const char *keys;
    const char *line;
};

TEST_F(DesktopTest, PcKeysRunTheOperationsAndTypeThePoint)
{
    // clang-format off
    const DesktopCase cases[] = {
        {"2 text=. 5 x 4 enter",        "10"},
        {"7 / 2 enter",                 "3.5"},
        {"2 text=^ 1 0 enter",          "1024"},
        {"9 - 4 + 1 enter",             "6"},     // chained left to right
        {"1 text=, 5",                  "1.5"},   // the comma is a point too
        {"1 text=. 5 text=.",           "1.5"},   // one point only
        {"1 2 del",                     "0"},     // Delete is C
        {"2 right + 3 enter",           "5"},     // a layer does not change what + means
        {"cmd=40019 f f cmd=40018",     "255"},   // hex letters, then Decimal
        {"cmd=40019 a # b",             "AAB"},   // a typed letter closes a # cycle
        {"cmd=40019 char=A char=b",     "AB"},    // letters as text alone (Caps Lock)
        {"a b 1",                       "1"},     // letters type nothing outside Hex
        {"cmd=40019 text=. 1",          "1"},     // no point in Hex
        {"cmd=40019 f f text=& 0 f enter", "F"},
        {"cmd=40019 f 0 text=| f enter", "FF"},
        {"0 text=~",                    "-1"},    // NOT
        {"5 text=!",                    "120"},   // factorial
        {"1 e 3",                       "1e3"},   // e is the exponent marker outside Hex
        {"1 e 3 + 0 enter",             "1000"},
        {"2 char=e 1 x 1 enter",        "20"},    // e as text alone too
        {"cmd=40019 1 e",               "1E"},    // in Hex it is the letter
        {"cmd=40020 1 e",               "1"},     // Binary has no exponent, as # has none
        {"cmd=40019 # text=& #",        "A"},     // & closes the # cycle: a new letter, not A&& changed
    };
    // clang-format on
    for (const DesktopCase &c : cases) {
        SCOPED_TRACE(c.keys);
        headless_reset();
        SetUp();
        ASSERT_TRUE(play_desktop(c.keys).completed);
        EXPECT_EQ(seen.line, c.line);
    }
}

TEST_F(DesktopTest, OperatorKeysIgnoreTheSkinsKeyMap)
{
    // a key map that puts "C" on every key of every layer
    auto clear_everywhere = [] { std::memset(skin.key_map, OpClearAll, sizeof skin.key_map); };
    const DesktopCase cases[] = {
        {"2 + 3 enter", "5"},
        {"2 text=^ 3 enter", "8"},
        {"cmd=40019 f f text=& 0 f enter", "F"},
        {"cmd=40019 f 0 text=| f enter", "FF"},
        {"0 text=~", "-1"},
        {"5 text=!", "120"},
    };
    for (const DesktopCase &c : cases) {
        SCOPED_TRACE(c.keys);
        headless_reset();
        SetUp();
        ASSERT_TRUE(play_desktop(c.keys, clear_everywhere).completed);
        EXPECT_EQ(seen.line, c.line);
    }
}

TEST_F(DesktopTest, CtrlCAndCtrlVGoThroughTheClipboard)
{
    ASSERT_TRUE(play_desktop("1 2 text=. 5 ctrl+c").completed);
    std::string text;
    ASSERT_TRUE(headless_clipboard(&text));
    EXPECT_EQ(text, "12.5");

    headless_reset();
    SetUp();
    headless_set_clipboard("42");
    ASSERT_TRUE(play_desktop("7 ctrl+v").completed);
    EXPECT_EQ(seen.line, "42");

    // a paste ends a # letter cycle: the next # is a new letter, the pasted digits stay
    headless_reset();
    SetUp();
    headless_set_clipboard("12");
    ASSERT_TRUE(play_desktop("cmd=40019 # ctrl+v #").completed);
    EXPECT_EQ(seen.line, "12A");
}

struct StatusCase {
    const char *keys;
    const char *status;
};

TEST_F(DesktopTest, StatusLineShowsThePendingOperationTheLayerAndARefusedKey)
{
    // clang-format off
    const StatusCase cases[] = {
        {"2 right 1",                "2 +"},
        {"2 right 1 3",              "2 +"},           // the operand typed after it hides the line's "2+"
        {"2 + 3",                    "2 +"},
        {"2 + 3 enter",              ""},
        {"1 2 x up",                 "12 *   слой ↑"},
        {"left",                     "слой ←"},
        {"left talk",                ""},
        {"cmd=40020 5",              "5 не действует"},  // Binary: no digit 5
        {"cmd=40020 5 1",            ""},                // the next key that acts clears it
        {"g",                        "G не действует"},
        {"cmd=40020 e",              "E не действует"},  // no exponent in Binary
        {"char=q",                   "«q» не действует"},
        {"1 text=. text=.",          "«.» не действует"},
    };
    // clang-format on
    for (const StatusCase &c : cases) {
        SCOPED_TRACE(c.keys);
        headless_reset();
        SetUp();
        ASSERT_TRUE(play_desktop(c.keys).completed);
        EXPECT_EQ(headless_status(), c.status);
    }
}

// Under a Russian layout the keys go by their Latin places: the hex letters
// and # act, nothing is named as refused, and a text field still gets the
// layout's letters.
TEST_F(DesktopTest, RussianLayoutKeysActByTheirLatinPlace)
{
    // clang-format off
    const StatusCase cases[] = {
        {"cmd=40019 ф и с в у а",   "ABCDEF"},
        {"1 № 3 + 0 enter",         "1000"},    // # is the exponent marker
        {"cmd=40019 № 1",           "A1"},      // and the letter cycle in Hex
    };
    // clang-format on
    for (const StatusCase &c : cases) {
        SCOPED_TRACE(c.keys);
        headless_reset();
        SetUp();
        ASSERT_TRUE(play_desktop(c.keys).completed);
        EXPECT_EQ(seen.line, c.status);
        EXPECT_EQ(headless_status(), "");
    }
    headless_reset();
    SetUp();
    ASSERT_TRUE(play_desktop("ф").completed);
    EXPECT_EQ(headless_status(), "A не действует");  // no hex letter outside Hex, as for a

    // "Добавить" of "Константы...": the name field types the layout's characters.
    headless_reset();
    SetUp();
    WCHAR name[16] = {};
    ASSERT_TRUE(play_desktop("cmd=40049 soft2 1 ф и №", nullptr, [&] {
                    GetDlgItemTextW(GetParent(GetFocus()), IDC_ITEM_NAME, name, 16);
                }).completed);
    EXPECT_EQ(std::u16string(name), u"фи");  // № came as typed, not as #, and a name refuses it
}

TEST_F(DesktopTest, StatusLineShowsTheValueHeldWhenTheDisplayShowsLess)
{
    // clang-format off
    const StatusCase cases[] = {
        {"cmd=40042",                "≈ 6.62607015e-34"},  // shows 0 at precision 6
        {"cmd=40042 5",              ""},                   // until the next key
        {"cmd=40042 x 1 0",          "0 *"},                // an operation waits: its operand
        {"1 / 3 enter",              "≈ 0.333333333333333"},
        {"1 / 7 enter",              "≈ 0.142857142857143"},  // 15 digits, no more
        {"cmd=IDM_DEGREE 3 0 down 1", ""},                  // sin 30° is 0.5 to 15 digits
        {"0 * 1 + 0 * 2 enter",      ""},                   // 0.1 + 0.2 is 0.3 to 15 digits
        {"cmd=IDM_HEX 1 / 3 enter",  "≈ 0.333333333333333"},
        {"1 / 4 enter",              ""},                   // 0.25 is shown whole
        {"1 text=. 0 0 0 0 0 0 0 1", ""},                   // typed: the line is the input
        {"cmd=40019 7 / 2 enter",    "≈ 3.5"},              // Hex shows the integer
        {"cmd=40019 f f",            ""},
        {"1 / 0 enter",              ""},                   // ERROR is no value
    };
    // clang-format on
    for (const StatusCase &c : cases) {
        SCOPED_TRACE(c.keys);
        headless_reset();
        SetUp();
        write_program_file("constant.txt", "1,1,1,1,1,1\r\nPlanck=6.62607015e-34\r\n");
        ASSERT_TRUE(play_desktop(c.keys).completed);
        EXPECT_EQ(headless_status(), c.status);
    }
}

struct UndoCase {
    const char *keys;
    const char *line;
    const char *status;
};

TEST_F(DesktopTest, CtrlZTakesBackAKeyAndCtrlYOrCtrlShiftZDoesItAgain)
{
    // clang-format off
    const UndoCase cases[] = {
        {"2 + 3 enter ctrl+z",             "3",   "2 +   Отменено: Enter"},
        {"2 + 3 enter ctrl+z ctrl+z",      "2+",  "2 +   Отменено: 3"},
        {"2 + 3 enter ctrl+z ctrl+y",      "5",   "Повторено: Enter"},
        {"2 + 3 enter ctrl+z ctrl+shift+z", "5",  "Повторено: Enter"},
        {"2 + 3 enter ctrl+z 4",           "34",  "2 +"},              // typing goes on from there
        {"5 ctrl+z 7 ctrl+y",              "7",   "Нечего повторять"}, // a new step ends the redo
        {"ctrl+z",                         "0",   "Нечего отменять"},
        {"1 2 cmd=IDM_HEX ctrl+z",         "12",  "Отменено: команда"},  // the representation
        {"1 2 left ctrl+z",                "1",   "Отменено: 2"},      // a layer is no step
        {"7 cmd=40052 ctrl+z",             "7",   "Отменено: вставка"},
        {"1 2 ctrl+z 3",                   "13",  ""},
    };
    // clang-format on
    for (const UndoCase &c : cases) {
        SCOPED_TRACE(c.keys);
        headless_reset();
        SetUp();
        headless_set_clipboard("42");
        ASSERT_TRUE(play_desktop(c.keys).completed);
        EXPECT_EQ(seen.line, c.line);
        EXPECT_EQ(headless_status(), c.status);
    }
    headless_reset();
    SetUp();
    ASSERT_TRUE(play_desktop("1 2 cmd=IDM_HEX cmd=IDM_DEGREE ctrl+z ctrl+z").completed);
    EXPECT_EQ(options.representation, Decimal);
    EXPECT_EQ(options.angle_unit, Radian);
}

TEST_F(DesktopTest, CtrlQIsExit)
{
    KeyScriptRun run = play_desktop("5 ctrl+q 6");
    EXPECT_FALSE(run.completed);  // the program ended before the 6
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.final_line, "5");
}

TEST_F(DesktopTest, TooltipsSayWhatEachKeyDoesInTheLayer)
{
    ASSERT_TRUE(play("right").completed);
    EXPECT_EQ(headless_key_help('1'), "Клавиша 1, слой →: +");
    EXPECT_EQ(headless_key_help(VK_TSTAR), "Клавиша *, слой →: *");
    headless_reset();
    SetUp();
    ASSERT_TRUE(play("1").completed);
    EXPECT_EQ(headless_key_help('5'), "Клавиша 5: цифра 5");
    EXPECT_EQ(headless_key_help(VK_TSTAR), "Клавиша *: точка");
    EXPECT_EQ(headless_key_help(VK_TPOUND), "Клавиша #: e");
    EXPECT_EQ(headless_key_help(VK_LEFT), "слой ←: ln log lg …");  // what Left selects
    EXPECT_EQ(headless_key_help(VK_TSOFT1), "Левая софт-клавиша: «Функции»");
}

// The centre of key index k (phone order) of the built-in picture, in screen pixels.
POINT picture_key_centre(int k, const AppSnapshot &seen)
{
    double cell_w = 176.0 / 3, cell_h = (seen.client.bottom - seen.keypad_top) / 4.0;
    return POINT{(LONG)((k % 3 + 0.5) * cell_w),
                 (LONG)(client_top + seen.keypad_top + (k / 3 + 0.5) * cell_h)};
}

TEST_F(DesktopTest, ClickingTheKeypadPicturePressesItsKeys)
{
    ASSERT_TRUE(play("show").completed);  // the layout of the first paint
    AppSnapshot layout = seen;
    POINT five = picture_key_centre(4, layout), star = picture_key_centre(9, layout);
    POINT gap{0, client_top + layout.keypad_top + 1};  // a corner of a cell, outside its key
    headless_reset();
    SetUp();
    ASSERT_TRUE(play("show show show show", [&, n = 0]() mutable {
                    const POINT at[] = {five, star, gap, five};
                    headless_click(at[n].x, at[n].y);
                    ++n;
                }).completed);
    EXPECT_EQ(seen.line, "5.5");
}

// The middle of "Копировать" in the open "Функции": three items of 16
// pixels (Валюта, Константы, Представление) and a separator of 5 above it.
POINT copy_item()
{
    PopupLevelView level = popup_level(0);
    return POINT{(level.rect.left + level.rect.right) / 2, level.rect.top + 1 + 3 * 16 + 5 + 8};
}

TEST_F(DesktopTest, SoftKeyLabelsAndPopupItemsAnswerTheMouse)
{
    const int strip_y = screen_height - softkey_strip_height / 2;
    const int copy_index = 4;  // "Копировать", after the separator
    int levels_open = -1, selected = -1;
    ASSERT_TRUE(play("1 2 show show show", [&, n = 0]() mutable {
                    if (n == 0)
                        headless_click(10, strip_y);  // the left label
                    if (n == 1) {
                        levels_open = popup_level_count();
                        POINT p = copy_item();
                        headless_pointer(HostPointerMove, p.x, p.y);
                    }
                    if (n == 2)
                        selected = popup_level(0).selected;
                    ++n;
                }).completed);
    EXPECT_EQ(levels_open, 1);
    EXPECT_EQ(selected, copy_index);  // hovering selects

    headless_reset();
    SetUp();
    ASSERT_TRUE(play("1 2 show show", [&, n = 0]() mutable {
                    if (n++ == 0) {
                        headless_click(10, strip_y);
                        return;
                    }
                    POINT p = copy_item();
                    headless_click(p.x, p.y);  // a click chooses
                }).completed);
    EXPECT_EQ(popup_level_count(), 0);
    std::string text;
    ASSERT_TRUE(headless_clipboard(&text));
    EXPECT_EQ(text, "12");
}

TEST_F(DesktopTest, AClickOutsideAPopupClosesItAndDoesNothingElse)
{
    ASSERT_TRUE(play("show show show", [&, n = 0]() mutable {
                    if (n == 0)
                        headless_click(10, screen_height - 4);
                    if (n == 1)
                        headless_click(170, client_top + 2);  // the display, far from the popup
                    if (n == 2) {
                        EXPECT_EQ(popup_level_count(), 0);
                    }
                    ++n;
                }).completed);
    EXPECT_EQ(seen.line, "0");
}

TEST_F(DesktopTest, ClosingTheWindowWithTheAboutBoxOpenIsANormalExit)
{
    KeyScriptRun run = play("cmd=40020 cmd=40003 show 1", [] { headless_close(); });
    EXPECT_FALSE(run.completed);  // the close came before the 1
    EXPECT_FALSE(IsWindow(main_window));
    EXPECT_FALSE(stored_options_bytes().empty());
    EXPECT_EQ(options.representation, Binary);
}

}  // namespace
