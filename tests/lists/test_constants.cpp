// The constant list: the texts of the "Константы" popup and the value a slot
// puts into the calculator.
// (64-bit sizes for truncate() with MinGW too, for the 4 GiB case)
#define _FILE_OFFSET_BITS 64
#include <unistd.h>

#include "list_fixture.h"
#include "platform/shell/msgbox_record.h"

namespace {

class ConstantsTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        make_window();
    }
    std::vector<std::string> menu() { return item_texts(functions_popup(1)); }
    std::vector<std::string> with_slots(const std::vector<std::string> &slots)
    {
        std::vector<std::string> texts = {"π", "e"};
        texts.insert(texts.end(), slots.begin(), slots.end());
        texts.push_back("Выбор...");
        texts.push_back("Загруз.->Выбор");
        return texts;
    }
};

struct MenuCase {
    const char *what;
    std::string file;                // bytes of the constants file; empty: no file
    std::vector<std::string> slots;  // the six slot texts after the fill
    std::vector<double> values;      // what each slot command leaves in current_value
};

const double unchanged = -42;  // current_value before each slot command

const MenuCase menu_cases[] = {
    {"no constants file: the placeholders stay and the slots do nothing",
     "",
     {"1", "2", "3", "4", "5", "6"},
     {unchanged, unchanged, unchanged, unchanged, unchanged, unchanged}},
    {"several slots may show one constant",
     "2,2,1,1,3,3\nA=1\nB=2\nC=3\n",
     {"B", "B", "A", "A", "C", "C"},
     {2, 2, 1, 1, 3, 3}},
    {"a slot beyond the list or below it keeps its text and the value",
     "2,9,-1,0,1\nA=1\nB=2\n",
     {"B", "2", "3", "A", "A", "A"},
     {2, unchanged, unchanged, 1, 1, 1}},
    {"an index line without numbers: every slot the first",
     "x\n\xC6=5\n",  // "Ж"
     {"Ж", "Ж", "Ж", "Ж", "Ж", "Ж"},
     {5, 5, 5, 5, 5, 5}},
};

TEST_F(ConstantsTest, SlotsShowAndPutTheirConstants)
{
    for (const MenuCase &c : menu_cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (!c.file.empty())
            write("constant.txt", c.file);
        reload_constants(window);
        EXPECT_EQ(menu(), with_slots(c.slots));
        for (int slot = 0; slot < 6; ++slot) {
            calc_state.current_value = unchanged;
            EXPECT_EQ(constant_slot_value(slot), c.values[slot] != unchanged);
            EXPECT_EQ(calc_state.current_value, c.values[slot]) << "slot " << slot;
        }
    }
}

TEST_F(ConstantsTest, OutOfRangeSlotNumbersDoNothing)
{
    write("constant.txt", "1\nA=1\n");
    reload_constants(window);
    for (int slot : {-1, 6, 7, 1000000}) {
        calc_state.current_value = unchanged;
        EXPECT_FALSE(constant_slot_value(slot));
        EXPECT_EQ(calc_state.current_value, unchanged);
    }
}

// Switching files: the slots show the new file's names as its index line
// says; a slot the new list has no item for keeps what it showed.
TEST_F(ConstantsTest, SwitchingFilesRefillsTheSlots)
{
    write("constant.txt", "1,2,3,4,5,6\nA=1\nB=2\nC=3\nD=4\nE=5\nF=6\n");
    write("short.txt", "2,1,7\nX=1\nY=2\n");
    reload_constants(window);
    EXPECT_EQ(menu(), with_slots({"A", "B", "C", "D", "E", "F"}));
    wide_copy(options.constants_file, option_name_cells, u"short");
    reload_constants(window);
    EXPECT_EQ(menu(), with_slots({"Y", "X", "C", "X", "X", "X"}));
    // an empty file leaves every text as it was, π included
    write("empty.txt", "");
    wide_copy(options.constants_file, option_name_cells, u"empty");
    reload_constants(window);
    EXPECT_EQ(menu(), with_slots({"Y", "X", "C", "X", "X", "X"}));
    EXPECT_EQ(constant_list.item_count, 0);
}

// Without a menu bar nothing is written, and nothing fails.
TEST_F(ConstantsTest, NoMenuBarIsNoFailure)
{
    write("constant.txt", "1\nA=1\n");
    DestroyWindow(window);
    reload_constants(window);
    EXPECT_EQ(constant_list.item_count, 1);
}

// A list file longer than any list (here 4 GiB, sparse, behind a valid list)
// is refused with a message and without a read of the rest; one of exactly
// the largest size still loads.
TEST_F(ConstantsTest, OversizedFileIsRefusedWithAMessage)
{
    set_message_box_auto_dismiss(true);
    const struct {
        off_t size;
        bool loaded;
    } cases[] = {
        {4LL << 30, false},
        {largest_list_file + 1, false},
        {largest_list_file, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        clear_message_box_records();
        write("constant.txt", "1\nA=7\n;");
        ASSERT_EQ(truncate(path("constant.txt").c_str(), c.size), 0);
        reload_constants(window);
        EXPECT_EQ(constant_list.item_count, c.loaded ? 1 : 0);
        EXPECT_EQ(menu()[2], c.loaded ? "A" : "1");
        ASSERT_EQ(message_box_records().size(), c.loaded ? 0u : 1u);
        if (!c.loaded) {
            EXPECT_EQ(message_box_records()[0].text, u"Файл constant.txt слишком велик");
        }
    }
    // nor does a save read it: the file stays as it is
    write("constant.txt", "1\nA=7\n;");
    reload_constants(window);
    ASSERT_EQ(truncate(path("constant.txt").c_str(), 4LL << 30), 0);
    EXPECT_FALSE(save_item_list(constant_kind, constant_list));
    EXPECT_EQ(std::filesystem::file_size(path("constant.txt")), 4ull << 30);
}

}  // namespace
