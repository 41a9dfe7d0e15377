// The font and precision dialogs driven from the keypad: the spinners' ends,
// the check box, "Ok", "Отмена" and Back, and what the display shows after.
#include <cstring>

#include "app_fixture.h"
#include "dialog_helpers.h"
#include "engine/engine.h"
#include "platform/screen_geometry.h"
#include "res/resource_ids.h"
#include "skin/skin.h"

namespace {

struct SpinCase {
    int start;              // the stored font_size or precision
    const char *keys;       // pressed in the open dialog, before "show"
    const char16_t *shown;  // the spinner's text at the show
    int stored;             // the field after "Ok"
};

// "Очень крупный" wraps round to "Очень мелкий" and back.
// clang-format off
const SpinCase font_size_cases[] = {
    {4, "right",             u"Очень мелкий",  0},
    {0, "left",              u"Очень крупный", 4},
    {4, "right left",        u"Очень крупный", 4},
    {2, "right right",       u"Очень крупный", 4},
    {3, "right right left",  u"Очень крупный", 4},
};
// clang-format on

TEST_F(AppTest, FontSizeSpinnerWrapsRoundBothEnds)
{
    for (const SpinCase &c : font_size_cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        store_options([&] { options.font_size = c.start; });
        std::u16string shown;
        auto read = [&] { shown = selected_text(open_dialog(), IDC_FONT_SIZE); };
        ASSERT_TRUE(play(std::string("cmd=40004 ") + c.keys + " show soft1", read).completed);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(options.font_size, c.stored);
    }
}

// The precision stops at 1 and at 12.
// clang-format off
const SpinCase precision_cases[] = {
    {12, "right",       u"12", 12},
    {1,  "left left",   u"1",  1},
    {11, "right right", u"12", 12},
    {6,  "right",       u"7",  7},
    {2,  "left",        u"1",  1},
};
// clang-format on

TEST_F(AppTest, PrecisionSpinnerStopsAtOneAndTwelve)
{
    for (const SpinCase &c : precision_cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        store_options([&] { options.precision = c.start; });
        std::u16string shown;
        auto read = [&] { shown = selected_text(open_dialog(), IDC_PRECISION); };
        ASSERT_TRUE(play(std::string("cmd=40009 ") + c.keys + " show soft1", read).completed);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(options.precision, c.stored);
    }
}

TEST_F(AppTest, BoldIsTickedFromTheKeypad)
{
    struct Case {
        int start;
        const char *keys;
        int bold;
    };
    // clang-format off
    const Case cases[] = {
        {0, "cmd=40004 down enter soft1",       1},
        {1, "cmd=40004 down enter soft1",       0},
        {0, "cmd=40004 down enter enter soft1", 0},
        {0, "cmd=40004 enter soft1",            0},  // the action key on the spinner does nothing
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        store_options([&] { options.font_bold = c.start; });
        ASSERT_TRUE(play(c.keys).completed);
        EXPECT_EQ(options.font_bold, c.bold);
    }
}

// Whatever was moved, cancelling leaves the whole record as it was, and the
// typed number stays as typed.
TEST_F(AppTest, CancelAndBackLeaveOptionsUnchanged)
{
    const char *const scripts[] = {
        "1 * 5 show cmd=40004 right down enter soft2",
        "1 * 5 show cmd=40004 left down enter back",
        "1 * 5 show cmd=40009 left left soft2",
        "1 * 5 show cmd=40009 right back",
    };
    for (const char *keys : scripts) {
        SCOPED_TRACE(keys);
        SetUp();
        store_options([] {
            options.font_size = 3;
            options.precision = 4;
        });
        Options before{};
        ASSERT_TRUE(play(keys, [&] { before = options; }).completed);
        EXPECT_EQ(std::memcmp(&before, &options, sizeof options), 0);
        EXPECT_EQ(seen.line, "1.5");
        EXPECT_TRUE(seen.invalidated.empty());
    }
}

// "Ok" always applies: the format strings are rebuilt and the value written
// again, even when nothing was moved.
TEST_F(AppTest, PrecisionOkReformatsTheDisplay)
{
    struct Case {
        const char *keys;
        const char *line;
    };
    // clang-format off
    const Case cases[] = {
        {"1 * 2 3 4 5 6 7 8 show cmd=40009 soft1",                "1.234568"},  // still 6
        {"1 * 2 3 4 5 6 7 8 show cmd=40009 left left left soft1", "1.235"},
        {"1 * 2 3 4 5 6 7 8 show cmd=40009 right right soft1",    "1.2345678"},  // zeros trimmed
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(play_afresh(c.keys).completed);
        EXPECT_EQ(seen.line, c.line);
        ASSERT_FALSE(seen.invalidated.empty());
        EXPECT_EQ(seen.invalidated[0].rect.bottom, region_rect(Region::Display).bottom);
    }
}

TEST_F(AppTest, FontOkWithoutChangesStillRemakesTheFont)
{
    ASSERT_TRUE(play("7 show cmd=40004 soft1").completed);
    ASSERT_EQ(seen.invalidated.size(), 1u);
    EXPECT_EQ(seen.invalidated[0].rect.bottom, region_rect(Region::Display).bottom);
    EXPECT_EQ(options.font_size, 2);
    EXPECT_EQ(options.font_bold, 0);
}

// Rows of the display's right half (where the number stands) that hold dark ink.
int ink_rows()
{
    int rows = 0;
    for (int y = client_top; y < client_top + keypad_top; ++y) {
        for (int x = screen_width / 2; x < screen_width; ++x) {
            uint32_t p = headless_pixel(x, y);
            if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 100) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

TEST_F(AppTest, LargerFontDrawsTallerDigits)
{
    int small = 0, large = 0;
    ASSERT_TRUE(play("8 8 cmd=40004 left left soft1 show", [&] { small = ink_rows(); }).completed);
    EXPECT_EQ(options.font_size, 0);
    SetUp();
    ASSERT_TRUE(
        play("8 8 cmd=40004 right right soft1 show", [&] { large = ink_rows(); }).completed);
    EXPECT_EQ(options.font_size, 4);
    EXPECT_GT(small, 0);
    EXPECT_GT(large, small + 4);  // two pixels a size step, four steps
}

// The record written at exit holds what the dialogs chose.
TEST_F(AppTest, DialogChoicesAreKeptAtExit)
{
    ASSERT_TRUE(play("cmd=40004 left down enter soft1 cmd=40009 right right soft1").completed);
    std::string stored = stored_options_bytes();
    ASSERT_EQ(stored.size(), sizeof(Options));
    Options read{};
    std::memcpy(&read, stored.data(), sizeof read);
    EXPECT_EQ(read.font_size, 1);
    EXPECT_EQ(read.font_bold, 1);
    EXPECT_EQ(read.precision, 8);
}

TEST_F(AppTest, NewPrecisionFormatsLaterResultsToo)
{
    ASSERT_TRUE(play("cmd=40009 left left left left soft1 cmd=40041").completed);
    EXPECT_EQ(seen.line, "2.72");
}

}  // namespace
