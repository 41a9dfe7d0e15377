// Start-up and shut-down: the program folder, the title, the single instance,
// and the settings written back only after a normal run of the loop.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app_fixture.h"
#include "engine/engine.h"
#include "platform/platform_setup.h"
#include "platform/shell/msgbox_record.h"
#include "platform/utf.h"

namespace {

const char class_name[] = "MirovelCalc";

Options stored_record(const std::string &bytes)
{
    Options o;
    std::memset(&o, 0, sizeof o);
    std::memcpy(&o, bytes.data(), std::min(bytes.size(), sizeof o));
    return o;
}

TEST_F(AppTest, ProgramFolderIsTheFolderOfTheProgramFile)
{
    ASSERT_TRUE(play("").completed);
    EXPECT_EQ(utf8_from_wide(program_folder), headless_program_folder());
    EXPECT_EQ(seen.title, "Vaze Dido");
}

struct FolderCase {
    const char *program_file;
    const char *folder;
};

// clang-format off
const FolderCase folder_cases[] = {
    {"/opt/calc/bin/calculator", "/opt/calc/bin/"},  // cut just after the last separator
    {"/calculator",              "/"},
    {"calculator",               "calculator"},      // no separator: the whole path stays
};
// clang-format on

TEST_F(AppTest, ProgramFolderIsCutAfterTheLastSeparator)
{
    for (const FolderCase &c : folder_cases) {
        SCOPED_TRACE(c.program_file);
        SetUp();
        platform_set_module_path(c.program_file);
        ASSERT_TRUE(play("1").completed);  // no skin file there: the built-in skin runs
        EXPECT_EQ(utf8_from_wide(program_folder), c.folder);
        EXPECT_EQ(seen.line, "1");
    }
}

// A program path longer than the phone's MAX_PATH is the program's folder, as
// the desktop systems allow: its lists are read.
TEST_F(AppTest, AProgramPathOfThreeHundredCharactersIsItsFolder)
{
    // a folder of its own, apart from the program folder the next test empties
    const std::string base = headless_config_home() + "/deep/";
    std::string folder = base;
    while (folder.size() < 300 - 11)
        folder += std::string(std::min<size_t>(40, 300 - 11 - folder.size()), 'p') + "/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "constant.txt") << "1\nLong=5\n";
    ASSERT_EQ((folder + "calculator").size(), 300u);
    platform_set_module_path(folder + "calculator");
    ASSERT_TRUE(play("soft1 2 3").completed);  // "Функции", "Константы", the first of the list
    EXPECT_EQ(utf8_from_wide(program_folder), folder);
    EXPECT_EQ(seen.line, "5");
    // innermost first: a whole tree's removal gives up on a long path on Windows
    std::error_code ignored;
    std::filesystem::remove(folder + "constant.txt", ignored);
    for (std::filesystem::path p = folder; p.string().size() > base.size(); p = p.parent_path())
        std::filesystem::remove(p, ignored);
}

// A program path too long for the folder buffer is said, and the program
// ends: the path cut short would name another folder, whose lists and skins
// it would read and rewrite.
TEST_F(AppTest, AProgramPathTooLongIsSaidAndNoFolderIsRead)
{
    set_message_box_auto_dismiss(true);
    platform_set_module_path("/" + std::string(program_path_cells, 'p') + "/calculator");
    KeyScriptRun run = play("1");
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(run.exit_code, 1);
    ASSERT_EQ(message_box_records().size(), 1u);
    EXPECT_EQ(message_box_records()[0].text, u"Путь к программе слишком длинный");
    EXPECT_EQ(program_folder[0], 0);
}

TEST_F(AppTest, SettingsAreWrittenAfterTheLoopEnds)
{
    ASSERT_TRUE(stored_options_bytes().empty());
    ASSERT_TRUE(play("cmd=40019 cmd=40015 cmd=40011").completed);
    std::string bytes = stored_options_bytes();
    ASSERT_EQ(bytes.size(), sizeof(Options));
    Options o = stored_record(bytes);
    EXPECT_EQ(o.representation, Hex);
    EXPECT_EQ(o.angle_unit, Degree);
    EXPECT_EQ(o.digit_grouping, 1);
}

TEST_F(AppTest, ClosingTheWindowAlsoSavesTheSettings)
{
    KeyScriptRun run = play("cmd=40020 show 1", [] { headless_close(); });
    EXPECT_FALSE(run.completed);  // the close came before the 1
    EXPECT_EQ(stored_record(stored_options_bytes()).representation, Binary);
}

TEST_F(AppTest, HidingTheWindowSavesTheSettingsAndTheProgramGoesOn)
{
    // Binary, hidden at the first show; the second show reads what was stored
    // then, before the loop ends and saves again.
    std::string stored_while_running;
    int shows = 0;
    KeyScriptRun run = play("cmd=40020 show 1 show 1", [&] {
        if (++shows == 1)
            headless_hide();
        else
            stored_while_running = stored_options_bytes();
    });
    EXPECT_TRUE(run.completed);
    EXPECT_EQ(seen.line, "11");
    ASSERT_EQ(stored_while_running.size(), sizeof(Options));
    EXPECT_EQ(stored_record(stored_while_running).representation, Binary);
}

TEST_F(AppTest, SecondStartRaisesTheFirstAndNeverWrites)
{
    store_options([] { options.representation = Hex; });
    std::string before = stored_options_bytes();
    headless_set_lock_held_elsewhere(class_name, true);
    headless_set_window_elsewhere(class_name, true);
    KeyScriptRun run = play("cmd=40020");
    EXPECT_FALSE(run.completed);  // no loop ran
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(options.representation, Hex);  // it did read them
    EXPECT_EQ(stored_options_bytes(), before);
    ASSERT_EQ(headless_raise_requests().size(), 1u);
    EXPECT_EQ(headless_raise_requests()[0], class_name);
    EXPECT_FALSE(headless_class_published(class_name));
}

TEST_F(AppTest, FirstCopyWithoutAWindowIsAskedFiveTimesThenGivenUp)
{
    headless_set_lock_held_elsewhere(class_name, true);  // starting or ending: no window yet
    KeyScriptRun run = play("1");
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(headless_now_ms(), 5u * 500u);  // one wait of 500 ms per attempt
    EXPECT_TRUE(headless_raise_requests().empty());
    EXPECT_TRUE(stored_options_bytes().empty());
}

TEST_F(AppTest, DestructionStopsARunningLetterCycleTimer)
{
    ASSERT_TRUE(play("cmd=40019 show # cmd=1").completed);
    const std::vector<TimerRecord> &timers = headless_records().timers;
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_TRUE(timers[0].set);
    EXPECT_FALSE(timers[1].set);
    EXPECT_TRUE(timers[1].ok);
}

// Each module puts its own globals back at the reset, so a second run in the
// same process starts as a new process would: same screen, line and title. The
// script leaves grouping on, a pending operator, Hex with a letter cycle and a
// layer, each of which a missed global would carry into the second run.
TEST_F(AppTest, RunningAScriptTwiceGivesTheSameScreen)
{
    const std::string keys = "cmd=40011 1 2 3 4 right 1 3 cmd=40019 # # left";
    ASSERT_TRUE(play(keys).completed);
    const std::vector<uint32_t> first_screen = headless_screen().pixels;
    const AppSnapshot first = seen;

    ASSERT_TRUE(play_afresh(keys).completed);
    EXPECT_EQ(seen.line, first.line);
    EXPECT_EQ(seen.title, first.title);
    EXPECT_EQ(seen.keypad_layer, first.keypad_layer);
    EXPECT_FALSE(first_screen.empty());
    EXPECT_TRUE(headless_screen().pixels == first_screen) << "the second run's screen differs";
}

}  // namespace
