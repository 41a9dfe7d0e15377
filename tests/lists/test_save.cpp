// Saving a list: what of the old file is kept, the lines written for the
// items, and that a failed save leaves the old list as it was.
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
              "A=1.500000e+00\nB=-1.234568e-04\n");
    // committed in memory as well
    EXPECT_EQ(constant_list.slots[0], 1);
    EXPECT_EQ(constant_list.item_values[0], 1.5);
}

TEST_F(SaveTest, CurrenciesAreWrittenInFixedNotation)
{
    write("currency.txt", "; rates\n1,2,3\nAAA=1\nBBB=28.5\nCCC=34.2\n");
    reload_item_list(currency_kind, currency_list);
    start_editing(currency_list);
    currency_list.edited_slots[2] = 0;
    currency_list.working_values[1] = 0.0000004;  // below the sixth decimal: lost to the format
    ASSERT_TRUE(save_item_list(currency_kind, currency_list));
    EXPECT_EQ(read("currency.txt"), "; rates\n1,2,1\nAAA=1.000000\nBBB=0.000000\nCCC=34.200000\n");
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
        {5e-7, true},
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
        if (std::isinf(v)) {
            EXPECT_EQ(back, v);
        } else {
            EXPECT_NEAR(back, v, std::fabs(v) * 1e-6 + 1e-6);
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
        {"opening the list file", 0},
        {"creating the temporary file", 1},
        {"replacing the list file", 2},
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

}  // namespace
