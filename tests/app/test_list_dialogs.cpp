// The list dialogs driven from the keypad and typed text: the constant and
// currency list dialogs with the item dialog, the constant chooser and file
// dialog, the currency pair dialog; what each leaves in the list file, in the
// lists and in the main menu.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app_fixture.h"
#include "dialog_helpers.h"
#include "engine/engine.h"
#include "lists/list_dialogs.h"
#include "lists/lists.h"
#include "platform/shell/msgbox_record.h"
#include "platform/utf.h"
#include "res/resource_ids.h"
#include "tests/platform/menu_text.h"

namespace {

// Values written as no save writes them, so any rewrite shows.
const char four_constants[] = "; consts\n1,2,3,4,1,2\nAa=1\nBb=2\nCc=3\nDd=4\n";
const char four_currencies[] = "; rates\n1,2,3\nAAA=1\nBBB=2\nCCC=3\nDDD=4\n";

// Focus in the constant list dialog starts on slot 1; Up wraps round to the
// value field, and once more to the constant spinner. The currency list
// dialog has the same order from its quick-select 1.
const std::string to_value = "up ";
const std::string to_item_spinner = "up up ";

// Back erases the value field's characters one by one.
std::string erase(int n)
{
    std::string keys;
    for (int i = 0; i < n; ++i)
        keys += "back ";
    return keys;
}

std::string field_text(HWND dialog, int control)
{
    WCHAR text[64] = {};
    GetDlgItemTextW(dialog, control, text, 64);
    return utf8_from_wide(text);
}

// The texts of a popup of "Функции": 0 "Валюта", 1 "Константы".
std::vector<std::string> popup_texts(int position)
{
    HWND bar = SHFindMenuBar(main_window);
    HMENU functions = (HMENU)SendMessageW(bar, SHCMBM_GETSUBMENU, 0, IDM_FUNCTIONS);
    HMENU popup = GetSubMenu(functions, position);
    std::vector<std::string> texts;
    for (int k = 0; k < GetMenuItemCount(popup); ++k)
        texts.push_back(utf8_from_wide(item_text(popup, (UINT)k)));
    return texts;
}

std::vector<std::string> utf8_texts(const std::vector<std::u16string> &texts)
{
    std::vector<std::string> out;
    for (const std::u16string &t : texts)
        out.push_back(utf8_from_wide(t));
    return out;
}

class ListDialogTest : public AppTest {
protected:
    std::string read_program_file(const std::string &name)
    {
        std::ifstream in(headless_program_folder() + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Plays keys, then reads the popups after the last of them.
    // at_show runs at each show but the last.
    KeyScriptRun play_and_read_menus(const std::string &keys, std::function<void()> at_show = {})
    {
        int shows = 0;
        for (size_t at = keys.find("show"); at != std::string::npos; at = keys.find("show", at + 1))
            ++shows;
        int seen_shows = 0;
        return play(keys + " show", [this, shows, &seen_shows, at_show] {
            if (seen_shows++ < shows) {
                if (at_show)
                    at_show();
                return;
            }
            currency_menu = popup_texts(0);
            constants_menu = popup_texts(1);
            constant_names.clear();
            for (int i = 0; i < constant_list.item_count; ++i)
                constant_names.push_back(utf8_from_wide(constant_list.item_names[i]));
        });
    }
    std::vector<std::string> currency_menu, constants_menu;
    std::vector<std::string> constant_names;  // as the list held them at the end
};

TEST_F(ListDialogTest, OkWithoutChangesWritesNothing)
{
    const char *const scripts[] = {
        "cmd=40049 soft1",
        "cmd=40049 up up right left soft1",  // the constant spinner moved and back
        "cmd=40029 soft1",
        "cmd=40029 down right left soft1",  // a quick-select spinner moved and back
    };
    for (const char *keys : scripts) {
        SCOPED_TRACE(keys);
        SetUp();
        write_program_file("constant.txt", four_constants);
        write_program_file("currency.txt", four_currencies);
        ASSERT_TRUE(play_and_read_menus(keys).completed);
        EXPECT_EQ(read_program_file("constant.txt"), four_constants);
        EXPECT_EQ(read_program_file("currency.txt"), four_currencies);
        EXPECT_EQ(constants_menu[2], "Aa");
        EXPECT_EQ(currency_menu[0], "AAA->BBB");
    }
}

// Values written as a save writes them: a save after a slot moved changes the
// index line and not one byte of the items.
TEST_F(ListDialogTest, ValuesInTheirOwnFormKeepTheirBytes)
{
    const std::string constants =
        "1,2,3,4,5,6\nc=299792458\nG=6.674300e-11\nx=1.500000e+00\nh=6.62607015e-34\n";
    const std::string rates = "1,2,3\nA=1.000000\nB=89.688300\nC=1.23456e-05\n";
    write_program_file("constant.txt", constants);
    write_program_file("currency.txt", rates);
    ASSERT_TRUE(play("cmd=40049 soft1 cmd=40029 soft1").completed);
    EXPECT_EQ(read_program_file("constant.txt"), constants);
    EXPECT_EQ(read_program_file("currency.txt"), rates);

    SetUp();
    write_program_file("constant.txt", constants);
    write_program_file("currency.txt", rates);
    ASSERT_TRUE(play("cmd=40049 right soft1 cmd=40029 down down left soft1").completed);
    EXPECT_EQ(read_program_file("constant.txt"), "2" + constants.substr(1));
    EXPECT_EQ(read_program_file("currency.txt"), "1,2,2" + rates.substr(5));
}

// The shipped files: "Ok" without a change leaves them byte for byte; a new
// value for the first item rewrites the file with every other value exactly
// as it was.
TEST_F(ListDialogTest, EditingOneValueKeepsEveryOtherExactly)
{
    const struct {
        const char *command;
        const char *file;
        const ListKind &kind;
        ItemList &list;
    } cases[] = {
        {"cmd=40049 ", "constant.txt", constant_kind, constant_list},
        {"cmd=40029 ", "currency.txt", currency_kind, currency_list},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        SetUp();
        std::ifstream in(std::string(CALC_SOURCE_DIR) + "/data/" + c.file, std::ios::binary);
        std::ostringstream shipped;
        shipped << in.rdbuf();
        write_program_file(c.file, shipped.str());
        std::vector<double> before, after;
        auto values = [&c](std::vector<double> &into) {
            reload_item_list(c.kind, c.list);  // what the file holds now
            into.assign(c.list.item_values, c.list.item_values + c.list.item_count);
        };
        ASSERT_TRUE(play(std::string(c.command) + "up up right left soft1 show", [&] {
                        values(before);
                    }).completed);
        EXPECT_EQ(read_program_file(c.file), shipped.str());
        ASSERT_GT(before.size(), 2u);

        // a rename in the item dialog keeps the value it did not show in full
        SetUp();
        write_program_file(c.file, shipped.str());
        ASSERT_TRUE(play(std::string(c.command) + "soft2 3 text=X soft1 soft1 show", [&] {
                        values(after);
                    }).completed);
        EXPECT_EQ(after, before);

        SetUp();
        write_program_file(c.file, shipped.str());
        ASSERT_TRUE(play(std::string(c.command) + to_value + erase(20) + "4 2 soft1 show", [&] {
                        values(after);
                    }).completed);
        before[0] = 42;
        EXPECT_EQ(after, before);
    }
}

// Only the slot moved: the index line changes, the values are written in the
// file's own format, and the menu follows.
TEST_F(ListDialogTest, SlotSpinnerChangeSavesAndRefillsTheMenu)
{
    write_program_file("constant.txt", four_constants);
    write_program_file("currency.txt", four_currencies);
    ASSERT_TRUE(play_and_read_menus("cmd=40049 right right soft1 "
                                    "cmd=40029 down down left soft1")
                    .completed);
    EXPECT_EQ(read_program_file("constant.txt"),
              "; consts\n3,2,3,4,1,2\nAa=1.000000e+00\nBb=2.000000e+00\nCc=3.000000e+00\n"
              "Dd=4.000000e+00\n");
    EXPECT_EQ(read_program_file("currency.txt"),
              "; rates\n1,2,2\nAAA=1.000000\nBBB=2.000000\nCCC=3.000000\nDDD=4.000000\n");
    EXPECT_EQ(constants_menu, (std::vector<std::string>{"π", "e", "Cc", "Bb", "Cc", "Dd", "Aa",
                                                        "Bb", "Выбор...", "Загруз.->Выбор"}));
    EXPECT_EQ(currency_menu, (std::vector<std::string>{"AAA->BBB", "BBB->AAA", "Выбор..."}));
}

// A value typed for the constant shown goes with it when the spinner moves
// on, and "Ok" saves it; the value shown for the next one is its own.
TEST_F(ListDialogTest, TypedValueIsKeptAcrossASpinnerMove)
{
    write_program_file("constant.txt", four_constants);
    std::string shown;
    std::string keys = "cmd=40049 " + to_value + erase(12) + "4 2 * 5 " + "up right show soft1";
    ASSERT_TRUE(
        play(keys, [&] { shown = field_text(open_dialog(), IDC_CONSTANT_VALUE); }).completed);
    EXPECT_EQ(shown, "2.000000e+00");
    EXPECT_EQ(read_program_file("constant.txt"),
              "; consts\n1,2,3,4,1,2\nAa=4.250000e+01\nBb=2.000000e+00\nCc=3.000000e+00\n"
              "Dd=4.000000e+00\n");
}

struct ListCase {
    const char *command;  // opens the list dialog
    const char *file;     // its list file
    const char *start;
    const char *deleted;  // after deleting the second item and "Ok"
};

const ListCase delete_cases[] = {
    // slot 4 named the fourth constant, which is no more: it names the first
    {"cmd=40049", "constant.txt", four_constants,
     "; consts\n1,2,3,1,1,2\nAa=1.000000e+00\nCc=3.000000e+00\nDd=4.000000e+00\n"},
    {"cmd=40029", "currency.txt", four_currencies,
     "; rates\n1,2,3\nAAA=1.000000\nCCC=3.000000\nDDD=4.000000\n"},
};

// The second item is deleted while its value is shown; afterwards the first
// is shown, and every item left keeps its own value.
TEST_F(ListDialogTest, DeletingTheSecondOfFourKeepsEveryValue)
{
    for (const ListCase &c : delete_cases) {
        SCOPED_TRACE(c.command);
        SetUp();
        write_program_file(c.file, c.start);
        std::string keys =
            std::string(c.command) + " " + to_item_spinner + "right soft2 2 soft1 soft1";
        ASSERT_TRUE(play(keys).completed);
        EXPECT_EQ(read_program_file(c.file), c.deleted);
    }
}

// The confirmation shows the item disabled under "Удалить?"; "Отмена" keeps it.
TEST_F(ListDialogTest, DeletionIsConfirmedInTheItemDialog)
{
    write_program_file("constant.txt", four_constants);
    std::string name, value, caption;
    bool name_enabled = true;
    ASSERT_TRUE(play("cmd=40049 up up right soft2 2 show soft2 soft1", [&] {
                    HWND item = GetParent(GetDlgItem(GetActiveWindow(), IDC_ITEM_NAME));
                    WCHAR text[32] = {};
                    GetWindowTextW(item, text, 32);
                    caption = utf8_from_wide(text);
                    name = field_text(item, IDC_ITEM_NAME);
                    value = field_text(item, IDC_ITEM_VALUE);
                    name_enabled = IsWindowEnabled(GetDlgItem(item, IDC_ITEM_NAME));
                }).completed);
    EXPECT_EQ(caption, "Удалить?");
    EXPECT_EQ(name, "Bb");
    EXPECT_EQ(value, "2.000000e+00");
    EXPECT_FALSE(name_enabled);
    EXPECT_EQ(read_program_file("constant.txt"), four_constants);  // nothing changed: no save
}

struct RenameCase {
    const char *command;
    const char *file;
    const char *start;
    const char *renamed;    // the file after the rename and "Ok"
    const char *list_text;  // the item spinner's text afterwards
};

const RenameCase rename_cases[] = {
    {"cmd=40049", "constant.txt", four_constants,
     "; consts\n1,2,3,4,1,2\nAbcdefghijklmn=1.000000e+00\nBb=2.000000e+00\nCc=3.000000e+00\n"
     "Dd=4.000000e+00\n",
     "Abcdefghijklmn"},
    {"cmd=40029", "currency.txt", four_currencies,
     "; rates\n1,2,3\nAbcdef=1.000000\nBBB=2.000000\nCCC=3.000000\nDDD=4.000000\n", "Abcdef"},
};

// "Изменить" opens with the item's name and value; a 20-character name is
// cut to the list's limit, in the file and in the spinners.
TEST_F(ListDialogTest, RenamedNameIsCutToTheListsLimit)
{
    for (const RenameCase &c : rename_cases) {
        SCOPED_TRACE(c.command);
        SetUp();
        write_program_file(c.file, c.start);
        std::string listed;
        std::string keys = std::string(c.command) + " soft2 3 " + erase(3) +
                           "text=Abcdefghijklmnopqrst soft1 show soft1";
        ASSERT_TRUE(play(keys, [&] {
                        HWND d = open_dialog();
                        UINT list = c.file[1] == 'o' ? IDC_CONSTANT_LIST : IDC_CURRENCY_LIST;
                        listed = utf8_from_wide(selected_text(d, (int)list));
                    }).completed);
        EXPECT_EQ(listed, c.list_text);
        EXPECT_EQ(read_program_file(c.file), c.renamed);
    }
}

// "Вставить" takes the display's text character for character; the list
// keeps it only from "Ok" on.
TEST_F(ListDialogTest, PasteTakesTheDisplayedNumber)
{
    write_program_file("constant.txt", four_constants);
    std::string shown;
    ASSERT_TRUE(play("1 2 3 * 5 cmd=40049 soft2 4 show soft1", [&] {
                    shown = field_text(open_dialog(), IDC_CONSTANT_VALUE);
                }).completed);
    EXPECT_EQ(shown, "123.5");
    EXPECT_EQ(read_program_file("constant.txt"),
              "; consts\n1,2,3,4,1,2\nAa=1.235000e+02\nBb=2.000000e+00\nCc=3.000000e+00\n"
              "Dd=4.000000e+00\n");
}

// An item without a name is saved as a line that starts with "=": the next
// load skips it.
TEST_F(ListDialogTest, EmptyNameIsSavedAndSkippedByTheNextLoad)
{
    write_program_file("constant.txt", four_constants);
    ASSERT_TRUE(play("cmd=40049 soft2 1 down 7 soft1 soft1").completed);
    EXPECT_EQ(read_program_file("constant.txt"),
              "; consts\n1,2,3,4,1,2\nAa=1.000000e+00\nBb=2.000000e+00\nCc=3.000000e+00\n"
              "Dd=4.000000e+00\n=7.000000e+00\n");
    reload_item_list(constant_kind, constant_list);
    EXPECT_EQ(constant_list.item_count, 4);
}

// "Отмена" after "Добавить": the file is as it was, but the chooser lists the
// new constant, with 0.0, until the list is loaded again.
TEST_F(ListDialogTest, CancelAfterAddKeepsTheNameInMemoryOnly)
{
    write_program_file("constant.txt", four_constants);
    std::vector<std::string> listed;
    ASSERT_TRUE(play("7 cmd=40049 soft2 1 text=Ee down 5 soft1 soft2 6 cmd=40048 show "
                     "down down down down soft1",
                     [&] { listed = utf8_texts(list_texts(open_dialog(), IDC_CHOOSER_LIST)); })
                    .completed);
    EXPECT_EQ(listed, (std::vector<std::string>{"Aa", "Bb", "Cc", "Dd", "Ee"}));
    EXPECT_EQ(read_program_file("constant.txt"), four_constants);
    EXPECT_EQ(seen.line, "0");
}

// "Загрузить" picks another file; "Отмена" then leaves its constants loaded
// and the name chosen, while the menu keeps the old names.
TEST_F(ListDialogTest, LoadThenCancelKeepsTheNewFileButNotTheMenu)
{
    write_program_file("constant.txt", four_constants);
    write_program_file("other.txt", "1,1\nXx=9\nYy=8\n");
    std::vector<std::string> names;
    ASSERT_TRUE(play_and_read_menus("cmd=40049 soft2 5 down down soft1 show soft2 6", [&] {
                    names = utf8_texts(list_texts(open_dialog(), IDC_CONSTANT_LIST));
                }).completed);
    EXPECT_EQ(names, (std::vector<std::string>{"Xx", "Yy"}));
    EXPECT_EQ(constant_names, names);
    EXPECT_EQ(std::u16string(options.constants_file), u"other");
    EXPECT_EQ(constants_menu[2], "Aa");
    EXPECT_EQ(read_program_file("constant.txt"), four_constants);
    EXPECT_EQ(read_program_file("other.txt"), "1,1\nXx=9\nYy=8\n");
}

// "Загрузить" then "Ok" writes the new file's list back to it and fills the menu.
TEST_F(ListDialogTest, LoadThenOkSavesTheNewFile)
{
    write_program_file("constant.txt", four_constants);
    write_program_file("other.txt", "1,1\nXx=9\nYy=8\n");
    ASSERT_TRUE(play_and_read_menus("cmd=40049 soft2 5 down down soft1 soft1").completed);
    EXPECT_EQ(read_program_file("other.txt"), "1,1,1,1,1,1\nXx=9.000000e+00\nYy=8.000000e+00\n");
    EXPECT_EQ(constants_menu[2], "Xx");
    EXPECT_EQ(read_program_file("constant.txt"), four_constants);
}

TEST_F(ListDialogTest, FileDialogLeavesOutCurrencyAndLongNames)
{
    for (const char *name :
         {"constant.txt", "currency.txt", "CurRency.TXT", "Физика.txt", "abcdefghijklmn.txt",
          "abcdefghijklmno.txt", "notes.skin", ".txt", "two.dots.txt"})
        write_program_file(name, "1\nA=1\n");
    std::filesystem::create_directory(headless_program_folder() + "folder.txt");
    std::vector<std::string> listed;
    int selected = 0;
    ASSERT_TRUE(play("cmd=40054 show back", [&] {
                    listed = utf8_texts(list_texts(open_dialog(), IDC_FILE_LIST));
                    selected =
                        (int)SendDlgItemMessageW(open_dialog(), IDC_FILE_LIST, LB_GETCURSEL, 0, 0);
                }).completed);
    EXPECT_EQ(listed,
              (std::vector<std::string>{"abcdefghijklmn", "constant", "two.dots", "Физика"}));
    EXPECT_EQ(selected, LB_ERR);
    EXPECT_EQ(std::u16string(options.constants_file), u"constant");  // Back cancelled
}

// The files sort as the phone sorts them: symbols, digits, Latin, then
// Cyrillic with Ё after Е, case ignored.
TEST_F(ListDialogTest, FileDialogSortsAsThePhoneDoes)
{
    for (const char *name : {"Жук.txt", "ёлка.txt", "2024.txt", "Дом.txt", "_new.txt", "Ёж.txt",
                             "beta.txt", "Яма.txt", "Alpha.txt", "Ель.txt"})
        write_program_file(name, "1\nA=1\n");
    std::vector<std::string> listed;
    ASSERT_TRUE(play("cmd=40054 show back", [&] {
                    listed = utf8_texts(list_texts(open_dialog(), IDC_FILE_LIST));
                }).completed);
    EXPECT_EQ(listed, (std::vector<std::string>{"_new", "2024", "Alpha", "beta", "Дом", "Ель", "Ёж",
                                                "ёлка", "Жук", "Яма"}));
}

// 40054 switches the file and refills the menu; 40055 then runs the chooser.
TEST_F(ListDialogTest, FileCommandsSwitchTheConstants)
{
    struct Case {
        const char *keys;
        const char *line;
        const char *slot_1;  // the menu's first slot afterwards
    };
    // clang-format off
    const Case cases[] = {
        {"5 cmd=40054 down down soft1",              "5",  "Xx"},
        {"5 cmd=40055 down down soft1 down soft1",   "8",  "Xx"},
        {"5 cmd=40055 down down soft1 soft2",        "5",  "Xx"},  // chooser cancelled
        {"5 cmd=40055 soft2",                        "5",  "Aa"},
        {"5 cmd=40055 down down enter back",         "5",  "Xx"},  // action key, Back
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        write_program_file("constant.txt", four_constants);
        write_program_file("other.txt", "1,1\nXx=9\nYy=8\n");
        ASSERT_TRUE(play_and_read_menus(c.keys).completed);
        EXPECT_EQ(seen.line, c.line);
        EXPECT_EQ(constants_menu[2], c.slot_1);
    }
}

TEST_F(ListDialogTest, ChooserPutsTheConstantOnTheDisplay)
{
    struct Case {
        const char *keys;
        const char *line;
    };
    // clang-format off
    const Case cases[] = {
        {"5 cmd=40048 soft1",           "1"},
        {"5 cmd=40048 down down enter", "3"},   // the action key chooses too
        {"5 cmd=40048 down soft2",      "5"},
        {"5 cmd=40048 down back",       "5"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        write_program_file("constant.txt", four_constants);
        ASSERT_TRUE(play(c.keys).completed);
        EXPECT_EQ(seen.line, c.line);
        EXPECT_EQ(seen.entry_state, Fresh);  // reset, chosen or not
    }
}

// With fewer than two currencies the list is empty: two added currencies
// are saved with their rates in place of what the file held.
TEST_F(ListDialogTest, CurrencyListFromAnEmptyTable)
{
    write_program_file("currency.txt", "; one\n1,1,1\nONE=1\n");
    ASSERT_TRUE(play_and_read_menus("cmd=40029 soft2 1 text=AAA down 1 soft1 "
                                    "soft2 1 text=BBB down 2 * 5 soft1 soft1")
                    .completed);
    EXPECT_EQ(read_program_file("currency.txt"), "; one\n1,1,1\nAAA=1.000000\nBBB=2.500000\n");
    EXPECT_EQ(currency_menu, (std::vector<std::string>{"Выбор..."}));  // all three AAA
}

TEST_F(ListDialogTest, OkWithAnEmptyListSavesNothing)
{
    write_program_file("constant.txt", "1\nAa=1\n");
    ASSERT_TRUE(play("cmd=40049 soft2 2 soft1 soft1").completed);
    EXPECT_EQ(constant_list.item_count, 0);
    EXPECT_EQ(read_program_file("constant.txt"), "1\nAa=1\n");
}

// A save that cannot replace the file says so; the menu follows the list in memory.
TEST_F(ListDialogTest, FailedSaveIsReported)
{
    write_program_file("constant.txt", four_constants);
    set_message_box_auto_dismiss(true);
    std::string path = headless_program_folder() + "constant.txt";
    ASSERT_TRUE(play_and_read_menus("cmd=40049 show right soft1", [&] {
                    std::remove(path.c_str());
                }).completed);
    ASSERT_EQ(message_box_records().size(), 1u);
    EXPECT_EQ(message_box_records()[0].text, u"Файл constant.txt не записан");
    EXPECT_EQ(message_box_records()[0].caption, u"Ошибка");
    EXPECT_EQ(constants_menu[2], "Bb");                // the list in memory
    EXPECT_EQ(read_program_file("constant.txt"), "");  // and no file made
}

// A list the user made read-only stays as it is: "Ok" says it was not written.
TEST_F(ListDialogTest, ReadOnlyListIsNotReplaced)
{
    write_program_file("constant.txt", four_constants);
    std::string path = headless_program_folder() + "constant.txt";
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    set_message_box_auto_dismiss(true);
    ASSERT_TRUE(play_and_read_menus("cmd=40049 right soft1").completed);
    ASSERT_EQ(message_box_records().size(), 1u);
    EXPECT_EQ(message_box_records()[0].text, u"Файл constant.txt не записан");
    EXPECT_EQ(read_program_file("constant.txt"), four_constants);
    chmod(path.c_str(), 0644);
}

struct PairCase {
    const char *keys;  // after "1 0 cmd=40028"
    const char *line;
};

// Rates 1, 28.5, 34.2: the spinners stop at both ends.
// clang-format off
const PairCase pair_cases[] = {
    {"soft1",                            "10.00"},  // the same currency on both sides
    {"left left down left soft1",        "10.00"},  // the first stays first
    {"down right right right soft1",     "0.29"},   // the last stays last: AAA->CCC
    {"right down soft1",                 "285.00"}, // BBB->AAA
    {"right right soft2",                "10"},
    {"right back",                       "10"},
    {"enter",                            "10"},     // the action key does not convert
};
// clang-format on

TEST_F(ListDialogTest, PairDialogConvertsAnyPair)
{
    for (const PairCase &c : pair_cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        write_program_file("currency.txt", "1,2,3\nAAA=1\nBBB=28.5\nCCC=34.2\n");
        ASSERT_TRUE(play(std::string("1 0 cmd=40028 ") + c.keys).completed);
        EXPECT_EQ(seen.line, c.line);
    }
}

TEST_F(ListDialogTest, PairDialogNeedsTwoCurrencies)
{
    write_program_file("currency.txt", "1\nONE=1\n");
    ASSERT_TRUE(play("1 0 show cmd=40028 soft1").completed);
    EXPECT_EQ(seen.line, "10");
    ASSERT_FALSE(seen.invalidated.empty());
    EXPECT_EQ(seen.entry_state, Fresh);
}

// Typed names reach the file in its code page: Cyrillic as Windows-1251, Ё and
// ё included; what the file cannot give back (ü would read back as ь, ї has
// no byte, "=" would end the name, ";" may start a comment) is refused.
TEST_F(ListDialogTest, NameFieldTakesOnlyWhatTheFileCanHold)
{
    write_program_file("constant.txt", four_constants);
    std::string typed;
    ASSERT_TRUE(play("cmd=40049 soft2 1 text=Ёж=ü;їZ°я show down 5 soft1 soft1", [&] {
                    typed = field_text(open_dialog(), IDC_ITEM_NAME);
                }).completed);
    EXPECT_EQ(typed, "Ёж;Z°я");
    std::string file = read_program_file("constant.txt");
    EXPECT_NE(file.find("\xA8\xE6;Z\xB0\xFF=5.000000e+00\n"), std::string::npos) << file;
}

// A pasted name loses what a name cannot hold, and keeps the rest.
TEST_F(ListDialogTest, PastedNameLosesRefusedCharacters)
{
    write_program_file("constant.txt", four_constants);
    headless_set_clipboard("a=bü;c");
    std::string pasted;
    ASSERT_TRUE(play("cmd=40049 soft2 1 show soft2 soft2", [&] {
                    HWND name = GetDlgItem(open_dialog(), IDC_ITEM_NAME);
                    SendMessageW(name, WM_PASTE, 0, 0);
                    pasted = field_text(open_dialog(), IDC_ITEM_NAME);
                }).completed);
    EXPECT_EQ(pasted, "ab;c");
}

// ";" may stand anywhere in a name but first, where it would make the line a
// comment: typed there, or left there by an erase.
TEST_F(ListDialogTest, SemicolonIsRefusedOnlyFirst)
{
    struct Case {
        const char *keys;  // in the item dialog of "Добавить", name field focused
        const char *name;
    };
    const Case cases[] = {
        {"text=;x", "x"},
        {"text=a;b", "a;b"},
        {"text=a;b left left back", "b"},  // the erase would leave ";" first
        {"text=xy left left text=;", "xy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        write_program_file("constant.txt", four_constants);
        std::string typed;
        ASSERT_TRUE(play(std::string("cmd=40049 soft2 1 ") + c.keys + " show soft1 soft1", [&] {
                        typed = field_text(open_dialog(), IDC_ITEM_NAME);
                    }).completed);
        EXPECT_EQ(typed, c.name);
    }
    // "a;b" is saved and loads back
    SetUp();
    write_program_file("constant.txt", four_constants);
    std::vector<std::string> names;
    ASSERT_TRUE(play("cmd=40049 soft2 1 text=a;b down 5 soft1 soft1 show", [&] {
                    reload_item_list(constant_kind, constant_list);
                    for (int i = 0; i < constant_list.item_count; ++i)
                        names.push_back(utf8_from_wide(constant_list.item_names[i]));
                }).completed);
    EXPECT_EQ(names, (std::vector<std::string>{"Aa", "Bb", "Cc", "Dd", "a;b"}));
}

// A name field takes no more characters than the list keeps, typed or pasted.
TEST_F(ListDialogTest, NameFieldStopsAtTheListsLimit)
{
    const struct {
        const char *command;
        const char *name;
    } cases[] = {
        {"cmd=40049", "Abcdefghijklmn"},
        {"cmd=40029", "Abcdef"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        SetUp();
        write_program_file("constant.txt", four_constants);
        write_program_file("currency.txt", four_currencies);
        headless_set_clipboard("XYZXYZXYZXYZXYZXYZ");
        std::string typed, pasted;
        ASSERT_TRUE(play(std::string(c.command) + " soft2 1 text=Abcdefghijklmnopqrst show", [&] {
                        HWND name = GetDlgItem(open_dialog(), IDC_ITEM_NAME);
                        typed = field_text(open_dialog(), IDC_ITEM_NAME);
                        SetWindowTextW(name, u"");
                        SendMessageW(name, WM_PASTE, 0, 0);
                        pasted = field_text(open_dialog(), IDC_ITEM_NAME);
                    }).completed);
        EXPECT_EQ(typed, c.name);
        EXPECT_EQ(pasted, std::string("XYZXYZXYZXYZXYZXYZ").substr(0, strlen(c.name)));
    }
}

// * and # type a point into every value field; Back erases in the field that
// has the focus and leaves the dialog open.
TEST_F(ListDialogTest, ValueFieldsTypeAPointAndBackErases)
{
    struct Case {
        const char *keys;  // ends with the dialog open at the show
        int control;
        const char *text;
    };
    const Case cases[] = {
        {"cmd=40049 soft2 1 down 1 * 5 # 2 show", IDC_ITEM_VALUE, "1.5.2"},
        {"cmd=40049 soft2 1 down 1 * 5 back show", IDC_ITEM_VALUE, "1."},
        {"cmd=40049 soft2 1 text=Abc down 1 up back show", IDC_ITEM_NAME, "Ab"},
        {"cmd=40049 up back back back back 3 * 5 show", IDC_CONSTANT_VALUE, "1.0000003.5"},
        {"cmd=40029 up back back back back back back back 2 # 5 show", IDC_RATE, "12.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        write_program_file("constant.txt", four_constants);
        write_program_file("currency.txt", four_currencies);
        std::string text;
        ASSERT_TRUE(play(c.keys, [&] {
                        text = field_text(GetParent(GetFocus()), c.control);
                        if (GetParent(GetFocus()) == nullptr)
                            text = "(no dialog)";
                    }).completed);
        EXPECT_EQ(text, c.text);
    }
}

// The dialog still opens and works, after the box.
TEST_F(ListDialogTest, ValueFieldWithoutTranslationSaysSo)
{
    const char *const scripts[] = {
        "show cmd=40049 soft2 6",              // the list dialog
        "cmd=40029 show soft2 1 soft2 soft2",  // the item dialog
    };
    for (const char *keys : scripts) {
        SCOPED_TRACE(keys);
        SetUp();
        set_message_box_auto_dismiss(true);
        write_program_file("constant.txt", four_constants);
        write_program_file("currency.txt", four_currencies);
        ASSERT_TRUE(play(keys, [] {
                        clear_message_box_records();
                        install_edit_translation = [](HWND) -> HRESULT { return E_FAIL; };
                    }).completed);
        ASSERT_EQ(message_box_records().size(), 1u);
        EXPECT_EQ(message_box_records()[0].text, u"Can't set translation");
        EXPECT_EQ(message_box_records()[0].caption, u"Error");
    }
}

// Numbers of any size show in a field that reads them back whole.
TEST_F(ListDialogTest, HugeValuesShowInFullAndReadBack)
{
    write_program_file("currency.txt", "1,2,3\nAAA=1e50\nBBB=1e300\nCCC=1e+999\n");
    std::vector<std::string> shown;
    auto read = [&] { shown.push_back(field_text(open_dialog(), IDC_RATE)); };
    ASSERT_TRUE(
        play("cmd=40029 up up show right show right show down " + erase(6) + "2 soft1", read)
            .completed);
    EXPECT_EQ(shown, (std::vector<std::string>{"1.000000e+50", "1.000000e+300", "1e+999"}));
    // the rate field changed CCC only: AAA and BBB came back as they were
    reload_item_list(currency_kind, currency_list);
    ASSERT_EQ(currency_list.item_count, 3);
    EXPECT_EQ(currency_list.item_values[0], 1e50);
    EXPECT_EQ(currency_list.item_values[1], 1e300);
    EXPECT_EQ(currency_list.item_values[2], 2.0);
}

// The pair dialog in each build, through the key-script driver: 0.055 from
// rate 2.5 to rate 0.1 is 1.375 in one order of the arithmetic and just below
// it in the other, which the two decimals show.
TEST_F(ListDialogTest, BothBuildsConvertInTheirOwnOrder)
{
    write_program_file("currency.txt", "1,2\nAAA=2.5\nBBB=0.1\n");
    struct Case {
        const char *build;
        const char *keys;
        const char *line;
    };
    // clang-format off
    const Case cases[] = {
        {"",          "down right soft1", "1.38\n"},
        {"--sp2002 ", "down right soft1", "1.37\n"},
        {"",          "soft1",            "0.06\n"},  // to itself: the value itself
        {"--sp2002 ", "soft1",            "0.06\n"},  // (0.055 / 2.5 * 2.5 is below it)
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.build) + c.keys);
        std::string command = std::string(CALC_KEYS_PATH) + " " + c.build + "--folder " +
                              headless_program_folder() + " --config " + headless_config_home() +
                              " 0 '*' 0 5 5 cmd=40028 " + c.keys + " 2>/dev/null";
        FILE *pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        char buffer[64] = {};
        size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
        EXPECT_EQ(pclose(pipe), 0);
        EXPECT_EQ(std::string(buffer, n), c.line);
    }
}

}  // namespace

namespace {

struct FieldPasteCase {
    const char *clipboard;
    const char *field;   // the value field afterwards
    const char *status;  // the status line
};

}  // namespace

// A paste into a value field reads numbers as the display's paste does; one
// that holds no number leaves the field and says why. The field was entered
// by Up, so its whole text is selected and the paste replaces it.
TEST_F(ListDialogTest, APasteIntoTheValueFieldNeverLosesTheValue)
{
    // clang-format off
    const FieldPasteCase cases[] = {
        {"1,5",      "1.5",          ""},
        {"1 234,56", "1234.56",      ""},
        {"1,234.5",  "1234.5",       ""},
        {"abc",      "1.000000e+00", "Вставка: не число"},
        {"",         "1.000000e+00", "Вставка: не число"},
        {"12345678901234567890123456789012345678901", "1.000000e+00",
                                     "Вставка: число длиннее строки"},
    };
    // clang-format on
    for (const FieldPasteCase &c : cases) {
        SCOPED_TRACE(c.clipboard);
        SetUp();
        write_program_file("constant.txt", four_constants);
        headless_set_clipboard(c.clipboard);
        std::string field, status;
        ASSERT_TRUE(play("cmd=40049 " + to_value + "show show", [&, n = 0]() mutable {
                        if (n++ == 0) {
                            headless_key_down(VK_CONTROL);
                            headless_key_press('V');
                            headless_key_up(VK_CONTROL);
                            return;
                        }
                        field = field_text(open_dialog(), IDC_CONSTANT_VALUE);
                        status = headless_status();
                    }).completed);
        EXPECT_EQ(field, c.field);
        EXPECT_EQ(status, c.status);
    }
}

namespace {

struct PcKeyCase {
    const char *keys;
    const char *line;  // the display afterwards
};

}  // namespace

// The PC's Escape cancels every dialog, Back erasing nothing; its Enter is
// "Ok" where the action key does nothing (the pair dialog converts, the list
// dialog saves), and the action key of the phone still does nothing there.
TEST_F(ListDialogTest, ThePcEscapeCancelsAndThePcEnterIsOk)
{
    // clang-format off
    const PcKeyCase cases[] = {
        {"cmd=IDM_CONSTANTS escape 5",                     "5"},
        {"cmd=IDM_CONSTANTS up escape 5",                  "5"},   // from the value field: no erase
        {"cmd=IDM_CONSTANTS soft2 1 escape escape 5",      "5"},   // "Добавить", then the list
        {"cmd=IDM_CURRENCIES escape 5",                    "5"},
        {"2 cmd=IDM_CHOOSE_CURRENCY right pc-enter",       "4.00"},  // "ИЗ" moved on to BBB: 2 BBB are 4 AAA
        {"2 cmd=IDM_CHOOSE_CURRENCY right enter show escape", "2"},
        {"cmd=IDM_CHOOSE_CONSTANT down pc-enter",          "2"},   // Bb, the one after the first
    };
    // clang-format on
    for (const PcKeyCase &c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        write_program_file("constant.txt", four_constants);
        write_program_file("currency.txt", four_currencies);
        ASSERT_TRUE(play(c.keys).completed);
        EXPECT_EQ(seen.line, c.line);
        EXPECT_EQ(read_program_file("constant.txt"), four_constants);
    }
    SetUp();
    write_program_file("constant.txt", four_constants);
    ASSERT_TRUE(play("cmd=IDM_CONSTANTS up 7 pc-enter").completed);  // "Ok": saved
    EXPECT_NE(read_program_file("constant.txt"), four_constants);
    SetUp();
    write_program_file("constant.txt", four_constants);
    // "Добавить": Enter is its "Ok", then the list's
    ASSERT_TRUE(play("cmd=IDM_CONSTANTS soft2 1 text=Ee down 5 pc-enter pc-enter").completed);
    EXPECT_NE(read_program_file("constant.txt").find("Ee=5.000000e+00"), std::string::npos);
}
