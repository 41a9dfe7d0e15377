// The tape beside the screen and kept between runs, through the headless
// host: the lines a run leaves in "history", a restart showing them, a click
// on a line taking its result, Ctrl+C on a selected line, the "clear" control,
// and history files that are no file of ours.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/tape.h"
#include "app/tape_file.h"

namespace {

class TapeKeptTest : public AppTest {
public:
    bool play_keys(const std::string &keys) { return play(keys).completed; }
    static std::string folder() { return headless_config_home() + "/calculator/"; }
    static std::string history() { return folder() + "history"; }
    static std::string read(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void write(const std::string &path, const std::string &bytes)
    {
        std::filesystem::create_directories(folder());
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

const char two_lines[] = "2 + 3 = 5\t5\n5 * 4 = 20\t20\n";

TEST_F(TapeKeptTest, ARunLeavesItsLinesWithTheirResults)
{
    ASSERT_TRUE(play("2 right 1 3 enter right * 4 enter").completed);
    EXPECT_EQ(read(history()), two_lines);
    EXPECT_EQ(headless_tape_lines(), (std::vector<std::string>{"2 + 3 = 5", "5 * 4 = 20"}));
}

TEST_F(TapeKeptTest, ARestartShowsTheKeptLinesAndAddsBelowThem)
{
    write(history(), two_lines);
    ASSERT_TRUE(play("7 up 6").completed);
    EXPECT_EQ(headless_tape_lines(),
              (std::vector<std::string>{"2 + 3 = 5", "5 * 4 = 20", "7! = 5040"}));
    EXPECT_EQ(read(history()), std::string(two_lines) + "7! = 5040\t5040\n");
    EXPECT_EQ(headless_tape_clear_label(), "Очистить");
}

TEST_F(TapeKeptTest, LinesThatAreNoneOfOursAreLeftOut)
{
    write(history(),
          "no tab here\n\t5\n2 + 3 = 5\t\n" + std::string(300, 'x') + "\t1\n" + "1 + 1 = 2\t2\r\n");
    ASSERT_TRUE(play("").completed);
    EXPECT_EQ(headless_tape_lines(), (std::vector<std::string>{"1 + 1 = 2"}));
}

TEST_F(TapeKeptTest, AClickOnALineTakesItsResultAsAPasteDoes)
{
    write(history(), two_lines);
    bool picked = false;
    ASSERT_TRUE(play("9 9 show show", [&] {
                    if (!picked)
                        headless_tape_pick(0);
                    picked = true;
                }).completed);
    EXPECT_EQ(seen.line, "5");
    EXPECT_EQ(seen.current_value, 5);
    EXPECT_EQ(headless_tape_selected(), 0);
}

TEST_F(TapeKeptTest, AClickBehindAMenuOnlySelectsTheLine)
{
    write(history(), two_lines);
    int shows = 0, selected = -1;
    ASSERT_TRUE(play("9 soft1 show show back", [&] {
                    if (++shows == 1)
                        headless_tape_pick(1);
                    else
                        selected = headless_tape_selected();
                }).completed);
    EXPECT_EQ(seen.line, "9");
    EXPECT_EQ(selected, 1);
}

// Ctrl+C copies the selected line; once another key was pressed, the display again.
TEST_F(TapeKeptTest, CtrlCCopiesTheSelectedLineUntilAnotherKey)
{
    write(history(), two_lines);
    std::vector<std::string> copied;
    auto control_c = [] {
        headless_key_down(VK_CONTROL);
        headless_key_press('C');
        headless_key_up(VK_CONTROL);
    };
    auto note_clipboard = [&] {
        std::string text;
        headless_clipboard(&text);
        copied.push_back(text);
    };
    const std::function<void()> at_shows[] = {
        [] { headless_tape_pick(1); }, control_c, note_clipboard, control_c, note_clipboard,
    };
    size_t shows = 0;
    ASSERT_TRUE(play("show show show 8 show show", [&] { at_shows[shows++](); }).completed);
    EXPECT_EQ(copied, (std::vector<std::string>{"5 * 4 = 20", "8"}));
    EXPECT_EQ(headless_tape_selected(), -1);
    EXPECT_EQ(seen.line, "8");
}

TEST_F(TapeKeptTest, ClearEmptiesTheTapeAndTheKeptLines)
{
    write(history(), two_lines);
    bool cleared = false;
    ASSERT_TRUE(play("show show", [&] {
                    if (!cleared)
                        headless_tape_clear();
                    cleared = true;
                }).completed);
    EXPECT_TRUE(headless_tape_lines().empty());
    EXPECT_EQ(tape_line_count(), 0);
    EXPECT_EQ(read(history()), "");
}

// A crash loses at most the lines since the last fiftieth.
TEST_F(TapeKeptTest, EveryFiftiethLineIsWrittenAtOnce)
{
    std::string keys = "1";
    for (int i = 0; i < tape_save_every + 3; ++i)
        keys += " right 1 1 enter";
    size_t kept_lines = 0;
    ASSERT_TRUE(play(keys + " show", [&] {
                    std::string bytes = read(history());
                    kept_lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
                }).completed);
    EXPECT_EQ(kept_lines, static_cast<size_t>(tape_save_every));
}

// What may stand at the name instead of a file of ours: the start neither
// waits on it nor reads through it, and the exit writes a file of its own in
// its place, never into what a link points at.
using Planting = std::function<void(const std::string &path, const std::string &elsewhere)>;
struct Planted {
    const char *what;
    Planting make;
};

void expect_read_as_none_and_replaced(TapeKeptTest &test, const Planted &p)
{
    SCOPED_TRACE(p.what);
    std::filesystem::create_directories(TapeKeptTest::folder());
    std::string elsewhere = headless_config_home() + "/elsewhere";
    p.make(TapeKeptTest::history(), elsewhere);
    ASSERT_TRUE(test.play_keys("2 right 1 3 enter"));
    EXPECT_EQ(headless_tape_lines(), (std::vector<std::string>{"2 + 3 = 5"}));
    struct stat st;
    ASSERT_EQ(lstat(TapeKeptTest::history().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(TapeKeptTest::read(TapeKeptTest::history()), "2 + 3 = 5\t5\n");
    if (std::filesystem::exists(elsewhere)) {
        EXPECT_EQ(TapeKeptTest::read(elsewhere), two_lines);  // what the link pointed at
    }
}

// FIFOs and symbolic links have no Windows counterpart to make (tests/windows/run.sh).
TEST_F(TapeKeptTest, AFifoOrALinkAtTheNameReadsAsNoneAndIsReplaced)
{
    const Planted planted[] = {
        {"a FIFO", [](const std::string &path,
                      const std::string &) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to a file of lines",
         [](const std::string &path, const std::string &elsewhere) {
             write(elsewhere, two_lines);
             ASSERT_EQ(symlink(elsewhere.c_str(), path.c_str()), 0);
         }},
    };
    for (const Planted &p : planted) {
        SetUp();
        expect_read_as_none_and_replaced(*this, p);
    }
}

TEST_F(TapeKeptTest, AHistoryOfAGigabyteReadsAsNoneAndIsReplaced)
{
    expect_read_as_none_and_replaced(
        *this, {"a file of 1 GB", [](const std::string &path, const std::string &) {
                    write(path, two_lines);
                    ASSERT_EQ(truncate(path.c_str(), 1L << 30), 0);  // sparse: no disk taken
                }});
}

}  // namespace
