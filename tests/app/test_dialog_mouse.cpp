// The mouse in the program's dialogs: a click on a list's item chooses it and
// a double click is "Ok", the spinners' arrows and the wheel turn them, a click
// ticks the check box and places a field's caret, the soft-key labels work.
#include <cstring>
#include <functional>

#include "app_fixture.h"
#include "dialog_helpers.h"
#include "engine/engine.h"
#include "res/resource_ids.h"
#include "skin/skin.h"

namespace {

// A point of a dialog's control on the screen: fx, fy of the way across and down.
POINT control_point(int id, double fx, double fy)
{
    RECT r{};
    GetWindowRect(GetDlgItem(open_dialog(), id), &r);
    return POINT{(LONG)(r.left + fx * (r.right - r.left)), (LONG)(r.top + fy * (r.bottom - r.top))};
}

void click(int id, double fx = 0.5, double fy = 0.5)
{
    POINT p = control_point(id, fx, fy);
    headless_click(p.x, p.y);
}

void wheel(int id, int notches)
{
    POINT p = control_point(id, 0.5, 0.5);
    headless_wheel(notches, p.x, p.y);
}

struct MouseCase {
    const char *what;
    int precision;  // stored before
    std::function<void()> mouse;
    int after;  // options.precision after "Ok"
};

TEST_F(AppTest, ThePrecisionSpinnerTurnsByItsArrowsAndTheWheel)
{
    const MouseCase cases[] = {
        {"the right arrow", 6, [] { click(IDC_PRECISION_SPIN, 0.75); }, 7},
        {"the left arrow", 6, [] { click(IDC_PRECISION_SPIN, 0.25); }, 5},
        {"the right arrow at the end", 12, [] { click(IDC_PRECISION_SPIN, 0.75); }, 12},
        {"the wheel down, two notches", 6, [] { wheel(IDC_PRECISION, -2); }, 8},
        {"the wheel up over the arrows", 6, [] { wheel(IDC_PRECISION_SPIN, 1); }, 5},
    };
    for (const MouseCase &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        store_options([&] { options.precision = c.precision; });
        ASSERT_TRUE(play("cmd=IDM_PRECISION show soft1", c.mouse).completed);
        EXPECT_EQ(options.precision, c.after);
    }
}

TEST_F(AppTest, AClickTicksBoldAndTheOkLabelIsClickable)
{
    ASSERT_TRUE(play("cmd=IDM_FONT show", [] {
                    click(IDC_FONT_BOLD);
                    headless_click(20, 212);  // the "Ok" label of the soft-key strip
                }).completed);
    EXPECT_EQ(options.font_bold, 1);
    EXPECT_EQ(open_dialog(), nullptr);
}

TEST_F(AppTest, AClickChoosesASkinAndADoubleClickIsOk)
{
    write_program_file("Alpha.skin", std::string(key_map_size, '\1') +
                                         std::string("\x10\x20\x30\x00\xF0\xE0\xD0\x00", 8) +
                                         std::string(5 * 4, '\0'));
    // The list holds Alpha, Скин по умолчанию: the first row is Alpha.
    auto first_row = [] { click(IDC_SKIN_LIST, 0.5, 0.08); };
    ASSERT_TRUE(play("cmd=IDM_SKIN show soft1", first_row).completed);
    EXPECT_EQ(std::u16string(options.skin_name), u"Alpha");
    SetUp();
    write_program_file("Alpha.skin", std::string(key_map_size, '\1') +
                                         std::string("\x10\x20\x30\x00\xF0\xE0\xD0\x00", 8) +
                                         std::string(5 * 4, '\0'));
    ASSERT_TRUE(
        play("cmd=IDM_SKIN show show", [first_row] { first_row(), first_row(); }).completed);
    EXPECT_EQ(std::u16string(options.skin_name), u"Alpha");
    EXPECT_EQ(open_dialog(), nullptr);  // the double click ended it
}

TEST_F(AppTest, AClickInAFieldPutsTheCaretThere)
{
    write_program_file("constant.txt", "1,1,1,1,1,1\r\nOne=1\r\n");
    std::u16string value;
    // The field shows 1.000000e+00: a click at its start, then 9, types before it.
    ASSERT_TRUE(play("cmd=IDM_CONSTANTS show show soft2", [&value, n = 0]() mutable {
                    if (n++ == 0) {
                        click(IDC_CONSTANT_VALUE, 0.02);
                        headless_key_press('9');
                    } else {
                        WCHAR text[40] = {};
                        GetDlgItemTextW(open_dialog(), IDC_CONSTANT_VALUE, text, 40);
                        value = text;
                    }
                }).completed);
    EXPECT_EQ(value.substr(0, 3), u"91.");
}

}  // namespace
