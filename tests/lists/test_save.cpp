// Saving a list: what of the old file is kept, the lines written for the
// items, and that a failed save leaves the old list as it was.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include "list_fixture.h"

namespace {

class SaveTest : public ListTest {
protected:
    // Loads the constants from file, lets edit change the list as a dialog
    // would, saves, and gives what the file then holds.
    std::string save_constants(const std::string &file,
                               const std::function<void(ItemList &)> &edit = nullptr)
    {
        write("constant.txt", file);
        reload_item_list(constant_kind, constant_list);
        start_editing(constant_list);
        if (edit)
            edit(constant_list);
        EXPECT_TRUE(save_item_list(constant_kind, constant_list));
        return read("constant.txt");
    }
    // What a list dialog sets up when it opens.
    void start_editing(ItemList &list)
    {
        for (int s = 0; s < max_list_slots; ++s)
            list.edited_slots[s] = list.slots[s];
        list.working_values =
            (double *)LocalAlloc(LMEM_FIXED, (size_t)list.item_count * sizeof(double));
        for (int i = 0; i < list.item_count; ++i)
            list.working_values[i] = list.item_values[i];
    }
    std::vector<std::string> lines(const std::string &text)
    {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
};

TEST_F(SaveTest, KeepsTheHeadAndWritesTheIndexAndEveryItem)
{
    std::string saved = save_constants(
        "; constants\n\n;\r\n1,2,3,4,5,6\n\n; before the items\nA=1\n; among the items\nB=2\n\n",
        [](ItemList &list) {
            list.edited_slots[0] = 1;
            list.edited_slots[5] = 0;
            list.working_values[0] = 1.5;
            list.working_values[1] = -0.000123456789;
        });
    EXPECT_EQ(saved,
              "; constants\n;\r\n2,2,3,4,5,1\n; before the items\n"
              "A=1.500000e+00\nB=-0.000123456789\n");
    // committed in memory as well
    EXPECT_EQ(constant_list.slots[0], 1);
    EXPECT_EQ(constant_list.item_values[0], 1.5);
}

// Fixed notation while it holds the rate exactly; a rate below the sixth
// decimal keeps its digits in the shortest form instead.
TEST_F(SaveTest, CurrenciesAreWrittenInFixedNotation)
{
    write("currency.txt", "; rates\n1,2,3\nAAA=1\nBBB=28.5\nCCC=34.2\n");
    reload_item_list(currency_kind, currency_list);
    start_editing(currency_list);
    currency_list.edited_slots[2] = 0;
    currency_list.working_values[1] = 0.0000004;
    ASSERT_TRUE(save_item_list(currency_kind, currency_list));
    EXPECT_EQ(read("currency.txt"), "; rates\n1,2,1\nAAA=1.000000\nBBB=4e-07\nCCC=34.200000\n");
}

// Items that a dialog added and renamed are written too; names are cut to the
// kind's limit, Ё and ё written as their bytes.
TEST_F(SaveTest, WritesItemsMadeInMemory)
{
    std::string saved = save_constants("1\nA=1\n", [](ItemList &list) {
        set_items(list, {{"Ёж и ёлка", 2}, {"ABCDEFGHIJKLMNOPQ", 3}});
        list.edited_slots[0] = 1;
    });
    std::string ez = "\xA8\xE6 \xE8 \xB8\xEB\xEA\xE0";
    EXPECT_EQ(saved, "2,1,1,1,1,1\n" + ez + "=2.000000e+00\nABCDEFGHIJKLMN=3.000000e+00\n");
    reload_item_list(constant_kind, constant_list);
    EXPECT_EQ(items_of(constant_list), (Items{{"Ёж и ёлка", 2}, {"ABCDEFGHIJKLMN", 3}}));
}

// A file that had no index line gets one, so its first item stays an item.
TEST_F(SaveTest, FileWithoutIndexLineGetsOne)
{
    std::string saved = save_constants("; no list yet\n", [](ItemList &list) {
        set_items(list, {{"A", 1}, {"B", 2}});
        list.edited_slots[0] = 1;
    });
    EXPECT_EQ(saved, "; no list yet\n2,1,1,1,1,1\nA=1.000000e+00\nB=2.000000e+00\n");
    reload_item_list(constant_kind, constant_list);
    EXPECT_EQ(items_of(constant_list), (Items{{"A", 1}, {"B", 2}}));
}

// The piece of a comment longer than a line ends with a line end of its own,
// so the index line written after it is not swallowed.
TEST_F(SaveTest, LongCommentKeepsTheIndexLineApart)
{
    std::string comment = ";" + std::string(199, 'c');
    save_constants(comment + "\n3\nA=1\nB=2\nC=3\n");
    std::vector<std::string> saved = lines(read("constant.txt"));
    ASSERT_GE(saved.size(), 2u);
    EXPECT_EQ(saved[0], comment.substr(0, 159));
    reload_item_list(constant_kind, constant_list);
    // the rest of the comment was the old index line; the items are all there
    EXPECT_EQ(items_of(constant_list), (Items{{"A", 1}, {"B", 2}, {"C", 3}}));
}

// A value's line fits the 159 bytes a reader takes at once: fixed notation
// while it fits, an exponent when it would not, and a form the reader takes
// for a value beyond the doubles.
TEST_F(SaveTest, LongValuesStayWithinTheLine)
{
    struct Row {
        double value;
        bool fixed;
    };
    const Row rows[] = {
        {1e143, true},  // 144 digits and ".000000": the line is exactly 159 bytes
        {1e144, false},
        {-1e143, false},  // the sign makes it one byte too long
        {1.7976931348623157e308, false},
        {HUGE_VAL, false},
        {-HUGE_VAL, false},
        {0.5, true},
        {5e-7, false},  // "%f" would round it away
    };
    write("currency.txt", "1,2,3\nABCDEF=1\nB=2\n");
    reload_item_list(currency_kind, currency_list);
    Items items;
    for (const Row &r : rows)
        items.emplace_back("ABCDEF", r.value);
    set_items(currency_list, items);
    for (int s = 0; s < 3; ++s)
        currency_list.edited_slots[s] = s;
    ASSERT_TRUE(save_item_list(currency_kind, currency_list));

    std::vector<std::string> saved = lines(read("currency.txt"));
    ASSERT_EQ(saved.size(), 1 + std::size(rows));
    for (size_t k = 0; k < std::size(rows); ++k) {
        SCOPED_TRACE(saved[1 + k]);
        EXPECT_LE(saved[1 + k].size() + 1, 159u);
        EXPECT_EQ(saved[1 + k].find('e') == std::string::npos, rows[k].fixed);
    }
    EXPECT_EQ(saved[1].size() + 1, 159u);
    reload_item_list(currency_kind, currency_list);
    ASSERT_EQ(currency_list.item_count, (int)std::size(rows));
    for (size_t k = 0; k < std::size(rows); ++k) {
        double v = rows[k].value, back = currency_list.item_values[k];
        EXPECT_EQ(back, v);
    }
}

// Every value reads back as the same double; a value the kind's own form
// holds exactly keeps that form byte for byte.
TEST_F(SaveTest, EveryValueReadsBackExactly)
{
    struct Row {
        double value;
        const char *constant;  // as the constants file writes it
        const char *currency;  // as the currency file does
    };
    const Row rows[] = {
        {299792458, "299792458", "299792458.000000"},
        {6.62607015e-34, "6.62607015e-34", "6.62607015e-34"},
        {6.6743e-11, "6.674300e-11", "6.6743e-11"},
        {0.0000123456, "1.234560e-05", "1.23456e-05"},
        {1e-300, "1.000000e-300", "1e-300"},
        {1e300, "1.000000e+300", "1e+300"},
        {1.5, "1.500000e+00", "1.500000"},
        {-2.25e-3, "-2.250000e-03", "-0.002250"},
        {89.6883, "8.968830e+01", "89.688300"},
        {0.1, "1.000000e-01", "0.100000"},
        {-0.0, "-0.000000e+00", "-0.000000"},
        {1.0 / 3, "0.3333333333333333", "0.3333333333333333"},
    };
    const struct {
        const ListKind &kind;
        ItemList &list;
        const char *file;
        const char *Row::*expected;
    } kinds[] = {
        {constant_kind, constant_list, "constant.txt", &Row::constant},
        {currency_kind, currency_list, "currency.txt", &Row::currency},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.file);
        write(k.file, "1,2,3\nA=1\nB=2\n");
        reload_item_list(k.kind, k.list);
        Items items;
        for (const Row &r : rows)
            items.emplace_back("V", r.value);
        set_items(k.list, items);
        ASSERT_TRUE(save_item_list(k.kind, k.list));
        std::vector<std::string> saved = lines(read(k.file));
        ASSERT_EQ(saved.size(), 1 + std::size(rows));
        reload_item_list(k.kind, k.list);
        ASSERT_EQ(k.list.item_count, (int)std::size(rows));
        for (size_t i = 0; i < std::size(rows); ++i) {
            EXPECT_EQ(saved[1 + i], std::string("V=") + rows[i].*k.expected);
            double back = k.list.item_values[i];
            EXPECT_EQ(memcmp(&back, &rows[i].value, sizeof back), 0) << saved[1 + i];
        }
    }
}

TEST_F(SaveTest, MissingListFileIsNotCreated)
{
    set_items(constant_list, {{"A", 1}});
    EXPECT_FALSE(save_item_list(constant_kind, constant_list));
    EXPECT_TRUE(folder_names().empty());
}

// A save that fails at any of its file steps leaves the old file byte for byte
// and no temporary file behind.
TEST_F(SaveTest, FailedSaveLeavesTheOldList)
{
    const std::string old = "; keep\n1\nA=1\n";
    struct Fault {
        const char *what;
        unsigned skip;
    };
    const Fault faults[] = {
        {"opening the list file", 1},  // after looking whether it is read-only
        {"creating the temporary file", 2},
        {"replacing the list file", 3},
    };
    for (const Fault &f : faults) {
        SCOPED_TRACE(f.what);
        write("constant.txt", old);
        reload_item_list(constant_kind, constant_list);
        constant_list.item_values[0] = 9;
        headless_fail_next_file_call(f.skip);
        EXPECT_FALSE(save_item_list(constant_kind, constant_list));
        EXPECT_EQ(read("constant.txt"), old);
        EXPECT_EQ(folder_names(), std::vector<std::string>{"constant.txt"});
    }
}

// A list the next start could not read (values written in full made it longer
// than a list file may be), or one the user made read-only, is not replaced:
// the save fails and the old file stays as it was, without a temporary file.
TEST_F(SaveTest, ListsThatMustNotBeReplacedStay)
{
    // 16 MiB less a little of comments, copied as they are, and items that
    // grow from 4 to 15 bytes each as they are written
    std::string comments;
    const std::string comment = "; " + std::string(97, 'c') + "\n";
    while (comments.size() + comment.size() < largest_list_file - 300000)
        comments += comment;
    std::string items;
    for (int i = 0; i < 60000; ++i)
        items += "A=1\n";
    struct Case {
        const char *what;
        std::string file;
        mode_t mode;
    };
    const Case cases[] = {
        {"grown past the limit", comments + "1\n" + items, 0644},
        {"read-only", "1\nA=1\n", 0444},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.file.size(), size_t(largest_list_file));
        (void)!chmod(path("constant.txt").c_str(), 0644);
        write("constant.txt", c.file);
        ASSERT_EQ(chmod(path("constant.txt").c_str(), c.mode), 0);
        reload_item_list(constant_kind, constant_list);
        start_editing(constant_list);
        constant_list.working_values[0] = 2;
        EXPECT_FALSE(save_item_list(constant_kind, constant_list));
        EXPECT_EQ(read("constant.txt"), c.file);
        EXPECT_EQ(folder_names(), std::vector<std::string>{"constant.txt"});
        struct stat st;
        ASSERT_EQ(stat(path("constant.txt").c_str(), &st), 0);
        // the owner's write bit: all of a mode Windows keeps (KeepsTheModeAndTheLink has the rest)
        EXPECT_EQ(st.st_mode & S_IWUSR, c.mode & S_IWUSR);
    }
    (void)!chmod(path("constant.txt").c_str(), 0644);  // the folder is removed after the test
}

// A name that is a list's own never meets the temporary file, even a leftover
// one from a save that was cut short.
TEST_F(SaveTest, TemporaryFileIsNeverAList)
{
    write("constant.txt", "1\nA=1\n");
    reload_item_list(constant_kind, constant_list);
    ASSERT_TRUE(save_item_list(constant_kind, constant_list));
    EXPECT_EQ(folder_names(), std::vector<std::string>{"constant.txt"});

    write(utf8_from_wide(temporary_list_name) + ".tmp", "1\nhalf=");
    write(utf8_from_wide(temporary_list_name) + ".txt", "1\nT=5\n");
    wide_copy(options.constants_file, option_name_cells, temporary_list_name);
    reload_item_list(constant_kind, constant_list);
    EXPECT_EQ(items_of(constant_list), (Items{{"T", 5}}));
    ASSERT_TRUE(save_item_list(constant_kind, constant_list));
    EXPECT_EQ(read("~tmpcur~.txt"), "1,1,1,1,1,1\nT=5.000000e+00\n");
}

// Whoever may write the program folder plants links, a FIFO and a folder at
// the old fixed name and at names of the temporary files' form: the save
// follows none of them, is blocked by none, and leaves them where they are.
TEST_F(SaveTest, PlantedNamesAreNeitherFollowedNorInTheWay)
{
    std::string victim = path("elsewhere/profile");
    std::filesystem::create_directories(path("elsewhere"));
    std::ofstream(victim) << "mine\n";
    write("constant.txt", "1\nA=1\n");
    const char *const links[] = {"~tmpcur~.tmp", "~tmpcur~Link01.tmp"};
    for (const char *name : links)
        ASSERT_EQ(symlink(victim.c_str(), path(name).c_str()), 0);
    ASSERT_EQ(mkfifo(path("~tmpcur~Fifo01.tmp").c_str(), 0600), 0);
    std::filesystem::create_directories(path("~tmpcur~Fold01.tmp"));

    reload_item_list(constant_kind, constant_list);
    start_editing(constant_list);
    constant_list.working_values[0] = 2;
    ASSERT_TRUE(save_item_list(constant_kind, constant_list));
    EXPECT_EQ(read("constant.txt"), "1,1,1,1,1,1\nA=2.000000e+00\n");
    EXPECT_EQ(read("elsewhere/profile"), "mine\n");
    EXPECT_EQ(folder_names(), (std::vector<std::string>{"constant.txt", "elsewhere", "~tmpcur~.tmp",
                                                        "~tmpcur~Fifo01.tmp", "~tmpcur~Fold01.tmp",
                                                        "~tmpcur~Link01.tmp"}));
}

// A save killed before its rename leaves its temporary file: the next save
// removes it, but never the file of a save still writing (it holds the lock).
TEST_F(SaveTest, LeftoversOfDeadSavesAreRemoved)
{
    write("constant.txt", "1\nA=1\n");
    write("~tmpcur~Dead01.tmp", "1\nhalf=");
    write("~tmpcur~Live01.tmp", "1\nbusy=");
    write("~tmpcur~Dead01.tmp.bak", "not ours");
    int live = open(path("~tmpcur~Live01.tmp").c_str(), O_RDONLY);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    reload_item_list(constant_kind, constant_list);
    ASSERT_TRUE(save_item_list(constant_kind, constant_list));
    close(live);
    EXPECT_EQ(folder_names(), (std::vector<std::string>{"constant.txt", "~tmpcur~Dead01.tmp.bak",
                                                        "~tmpcur~Live01.tmp"}));
}

// A private list stays private; a list that is a link stays a link, and the
// file it points to gets the new list.
TEST_F(SaveTest, KeepsTheModeAndTheLink)
{
    write("constant.txt", "1\nA=1\n");
    ASSERT_EQ(chmod(path("constant.txt").c_str(), 0600), 0);
    std::filesystem::create_directories(path("kept"));
    std::ofstream(path("kept/rates.txt")) << "1\nAAA=1\nBBB=2\n";
    ASSERT_EQ(chmod(path("kept/rates.txt").c_str(), 0640), 0);
    ASSERT_EQ(symlink("kept/rates.txt", path("currency.txt").c_str()), 0);

    reload_item_list(constant_kind, constant_list);
    ASSERT_TRUE(save_item_list(constant_kind, constant_list));
    reload_item_list(currency_kind, currency_list);
    ASSERT_TRUE(save_item_list(currency_kind, currency_list));

    struct stat st;
    ASSERT_EQ(stat(path("constant.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(lstat(path("currency.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(path("kept/rates.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(read("kept/rates.txt"), "1,1,1\nAAA=1.000000\nBBB=2.000000\n");
    EXPECT_EQ(folder_names(), (std::vector<std::string>{"constant.txt", "currency.txt", "kept"}));
    EXPECT_EQ(std::filesystem::directory_iterator(path("kept"))->path().filename(), "rates.txt");
}

}  // namespace
