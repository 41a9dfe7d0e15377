// The main menu's commands: check marks, what they do to the line, the value
// and the layer, and what they redraw.
#include "app_fixture.h"
#include "engine/engine.h"
#include "platform/shell/msgbox_record.h"

namespace {

bool checked(const AppSnapshot &s, UINT item) { return (s.menu_state.at(item) & MF_CHECKED) != 0; }

// The commands of one check-mark group: exactly the given one is checked.
void expect_only_checked(const AppSnapshot &s, UINT first, UINT last, UINT on)
{
    for (UINT item = first; item <= last; ++item) {
        SCOPED_TRACE(item);
        EXPECT_EQ(checked(s, item), item == on);
    }
}

struct CommandCase {
    const char *keys;  // the records hold what the keys after "show" did
    const char *line;
    int layer;
    Region region;
};

// clang-format off
const CommandCase command_cases[] = {
    {"2 5 5 left show cmd=40019",   "FF",        0, Region::Display},  // Hex: reformats, clears the layer
    {"2 5 5 show cmd=40020",        "11111111",  0, Region::Display},  // Binary
    {"1 2 show cmd=40018",          "12",        0, Region::None},     // Decimal already: nothing at all
    {"1 2 left show cmd=40015",     "12",        1, Region::Display},  // degrees: line and layer stay
    {"1 2 show cmd=40013",          "12",        0, Region::None},     // radians already
    {"1 2 left show cmd=40011",     "12",        1, Region::Display},  // grouping
    {"left show cmd=40040",         "3.141593",  0, Region::Whole},
    {"left show cmd=40041",         "2.718282",  0, Region::Whole},
    {"1 show cmd=40050",            "1",         0, Region::None},     // a list dialog's command: not ours
    {"1 show cmd=40051",            "1",         0, Region::None},
};
// clang-format on

TEST_F(AppTest, CommandsRewriteAndRedrawWhatTheyChange)
{
    for (const CommandCase &c : command_cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(play_afresh(c.keys).completed);
        EXPECT_EQ(seen.line, c.line);
        EXPECT_EQ(seen.keypad_layer, c.layer);
        if (c.region == Region::None) {
            EXPECT_TRUE(seen.invalidated.empty());
            continue;
        }
        ASSERT_EQ(seen.invalidated.size(), 1u);
        RECT want = region_rect(c.region);
        EXPECT_EQ(seen.invalidated[0].rect.top, want.top);
        EXPECT_EQ(seen.invalidated[0].rect.bottom, want.bottom);
    }
}

TEST_F(AppTest, ConstantsStartANewNumber)
{
    ASSERT_TRUE(play("1 2 cmd=40040 5").completed);
    EXPECT_EQ(seen.line, "5");
    ASSERT_TRUE(play_afresh("cmd=40041").completed);
    EXPECT_DOUBLE_EQ(seen.current_value, 2.718281828459045);
}

TEST_F(AppTest, RepresentationCheckMarkMovesWithTheCommand)
{
    ASSERT_TRUE(play("").completed);
    expect_only_checked(seen, 40018, 40021, 40018);
    ASSERT_TRUE(play_afresh("cmd=40019").completed);
    expect_only_checked(seen, 40018, 40021, 40019);
    ASSERT_TRUE(play_afresh("cmd=40019 cmd=40021 cmd=40021").completed);
    expect_only_checked(seen, 40018, 40021, 40021);
}

// The built-in keypad's Up layer: 5 is F-E, * rd, 0 gr, # deg.
TEST_F(AppTest, CheckMarksMoveWithTheKeypadOperations)
{
    ASSERT_TRUE(play("up 5").completed);
    expect_only_checked(seen, 40018, 40021, 40021);
    ASSERT_TRUE(play_afresh("up 5 up 5 up #").completed);
    expect_only_checked(seen, 40018, 40021, 40018);
    expect_only_checked(seen, 40013, 40015, 40015);
    ASSERT_TRUE(play_afresh("up # up 0").completed);
    expect_only_checked(seen, 40013, 40015, 40014);
    EXPECT_EQ(options.angle_unit, Grad);
}

TEST_F(AppTest, AngleCheckMarkMovesWithTheCommand)
{
    ASSERT_TRUE(play("cmd=40014").completed);
    expect_only_checked(seen, 40013, 40015, 40014);
    EXPECT_EQ(options.angle_unit, Grad);
}

TEST_F(AppTest, GroupingTwiceReturnsToTheStart)
{
    ASSERT_TRUE(play("cmd=40011").completed);
    EXPECT_TRUE(checked(seen, 40011));
    EXPECT_EQ(options.digit_grouping, 1);
    ASSERT_TRUE(play_afresh("cmd=40011 cmd=40011").completed);
    EXPECT_FALSE(checked(seen, 40011));
    EXPECT_EQ(options.digit_grouping, 0);
}

TEST_F(AppTest, StoredChoicesAreCheckedAtStart)
{
    store_options([] {
        options.representation = Binary;
        options.angle_unit = Degree;
        options.digit_grouping = 1;
    });
    ASSERT_TRUE(play("").completed);
    expect_only_checked(seen, 40018, 40021, 40020);
    expect_only_checked(seen, 40013, 40015, 40015);
    EXPECT_TRUE(checked(seen, 40011));
}

TEST_F(AppTest, AboutBoxNamesTheBuild)
{
    set_message_box_auto_dismiss(true);
    ASSERT_TRUE(play("1 cmd=40003").completed);
    ASSERT_EQ(message_box_records().size(), 1u);
    const MessageBoxRecord &box = message_box_records()[0];
    EXPECT_EQ(box.caption, u"О программе");
    EXPECT_EQ(box.type, (UINT)MB_ICONINFORMATION);
    // lines end with LF CR, in that order
    EXPECT_EQ(box.text.rfind(u"Инженерный калькулятор\n\rс поддержкой скинов\n\r"
                             u"для смартфона с WM2003\n\r\n\r",
                             0),
              0u);
    EXPECT_EQ(seen.line, "1");
}

TEST_F(AppTest, ExitEndsTheProgramAndTheScript)
{
    KeyScriptRun run = play("5 cmd=1 7");
    EXPECT_FALSE(run.completed);  // the 7 never ran
    EXPECT_EQ(run.final_line, "5");
    EXPECT_EQ(run.exit_code, 0);
}

}  // namespace
