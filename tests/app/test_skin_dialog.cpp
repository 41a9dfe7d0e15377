// The skin chooser driven from the keypad: what it lists and in which order,
// and what a choice, "Ok" with nothing chosen, "Отмена" and Back do to
// skin_name, the skin in force and the title.
#include <cstring>
#include <filesystem>

#include "app_fixture.h"
#include "dialog_helpers.h"
#include "engine/engine.h"
#include "platform/shell/msgbox_record.h"
#include "res/resource_ids.h"
#include "skin/skin.h"

namespace {

// A skin file that loads without a message: key map bytes key, key + 1, ...,
// two colours and five sections without a picture.
std::string skin_bytes(uint8_t key)
{
    std::string bytes;
    for (int i = 0; i < key_map_size; ++i)
        bytes += (char)(key + i);
    bytes += std::string("\x10\x20\x30\x00\xF0\xE0\xD0\x00", 8);
    bytes += std::string(5 * 4, '\0');
    return bytes;
}

std::u16string stored_skin_name(const std::string &stored)
{
    if (stored.size() != sizeof(Options))
        return u"(not stored)";
    Options read{};
    std::memcpy(&read, stored.data(), sizeof read);
    return std::u16string(read.skin_name);
}

TEST_F(AppTest, SkinListIsSortedWithTheDefaultEntryInItsPlace)
{
    for (const char *name :
         {"zeta.skin", "Alpha.skin", "abcdefghijklmn.skin", "abcdefghijklmno.skin", "my.dark.skin",
          "Синий.skin", "Тёмный.skin", "notes.txt", ".skin"})
        write_program_file(name, skin_bytes(1));
    std::filesystem::create_directory(headless_program_folder() + "folder.skin");
    std::vector<std::u16string> listed;
    int selected = 0;
    auto read = [&] {
        listed = list_texts(open_dialog(), IDC_SKIN_LIST);
        selected = (int)SendDlgItemMessageW(open_dialog(), IDC_SKIN_LIST, LB_GETCURSEL, 0, 0);
    };
    ASSERT_TRUE(play("cmd=40010 show back", read).completed);
    // 14 characters are listed, 15 are not; only the last extension goes
    const std::vector<std::u16string> want = {u"abcdefghijklmn", u"Alpha", u"my.dark",
                                              u"zeta",           u"Синий", u"Скин по умолчанию",
                                              u"Тёмный"};
    EXPECT_EQ(listed, want);
    EXPECT_EQ(selected, LB_ERR);  // the dialog selects nothing itself
}

// Symbols, digits, Latin, then Cyrillic with Ё after Е, case ignored: the
// built-in entry among the Cyrillic names.
TEST_F(AppTest, SkinListSortsAsThePhoneDoes)
{
    for (const char *name : {"Жук.skin", "ёлка.skin", "2024.skin", "Дом.skin", "_new.skin",
                             "Ёж.skin", "beta.skin", "Яма.skin", "Alpha.skin", "Ель.skin"})
        write_program_file(name, skin_bytes(1));
    std::vector<std::u16string> listed;
    ASSERT_TRUE(play("cmd=40010 show back", [&] {
                    listed = list_texts(open_dialog(), IDC_SKIN_LIST);
                }).completed);
    EXPECT_EQ(listed,
              (std::vector<std::u16string>{u"_new", u"2024", u"Alpha", u"beta", u"Дом", u"Ель",
                                           u"Ёж", u"ёлка", u"Жук", u"Скин по умолчанию", u"Яма"}));
}

TEST_F(AppTest, EmptyFolderListsOnlyTheBuiltinSkin)
{
    std::vector<std::u16string> listed;
    ASSERT_TRUE(play("cmd=40010 show back", [&] {
                    listed = list_texts(open_dialog(), IDC_SKIN_LIST);
                }).completed);
    EXPECT_EQ(listed, std::vector<std::u16string>{u"Скин по умолчанию"});
}

struct ChoiceCase {
    const char16_t *start;  // skin_name stored by the previous run
    const char *keys;       // in the open dialog
    const char16_t *name;   // skin_name afterwards
    const char *title;
    int key_byte;   // first key-map byte in force; -1: the built-in key map
    bool reloaded;  // the whole window was redrawn for a new load
};

// The list: beta, my.dark, "Скин по умолчанию". Down from no selection picks the first.
// clang-format off
const ChoiceCase choice_cases[] = {
    {u"",     "down soft1",           u"beta",    "Calc - beta",    7,  true},
    {u"",     "down down enter",      u"my.dark", "Calc - my.dark", 20, true},   // the action key
    {u"beta", "down down down soft1", u"",        "Vaze Dido",      -1, true},
    {u"beta", "soft1",                u"beta",    "Calc - beta",    7,  false},  // nothing selected
    {u"beta", "enter",                u"beta",    "Calc - beta",    7,  false},
    {u"beta", "down down soft2",      u"beta",    "Calc - beta",    7,  false},
    {u"",     "down back",            u"",        "Vaze Dido",      -1, false},
};
// clang-format on

TEST_F(AppTest, SkinChoiceIsLoadedAtOnceAndKept)
{
    for (const ChoiceCase &c : choice_cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        write_program_file("beta.skin", skin_bytes(7));
        write_program_file("my.dark.skin", skin_bytes(20));
        store_options([&] { wide_copy(options.skin_name, option_name_cells, c.start); });
        ASSERT_TRUE(play(std::string("show cmd=40010 ") + c.keys).completed);
        EXPECT_EQ(std::u16string(options.skin_name), c.name);
        EXPECT_EQ(stored_skin_name(stored_options_bytes()), c.name);
        EXPECT_EQ(seen.title, c.title);
        if (c.key_byte < 0) {
            EXPECT_EQ(skin.use_builtin_pictures, 1);
            EXPECT_EQ(std::memcmp(skin.key_map, builtin_key_map, key_map_size), 0);
        } else {
            EXPECT_EQ(skin.use_builtin_pictures, 0);
            EXPECT_EQ(skin.key_map[0], c.key_byte);
        }
        bool whole = false;
        for (const InvalidateRecord &r : seen.invalidated)
            whole = whole || r.rect.top == region_rect(Region::Whole).top;
        EXPECT_EQ(whole, c.reloaded);
        EXPECT_TRUE(message_box_records().empty());
    }
}

// Choosing the skin in force reads its file again: a changed file shows.
TEST_F(AppTest, SameSkinChosenAgainIsReadAfresh)
{
    write_program_file("beta.skin", skin_bytes(7));
    store_options([] { wide_copy(options.skin_name, option_name_cells, u"beta"); });
    ASSERT_TRUE(play("show cmd=40010 down soft1", [this] {
                    write_program_file("beta.skin", skin_bytes(30));
                }).completed);
    EXPECT_EQ(skin.key_map[0], 30);
    EXPECT_EQ(seen.title, "Calc - beta");
}

// A listed file that is gone by the time it is chosen: the loader's message
// and the built-in skin, while the title names the choice.
TEST_F(AppTest, ChosenSkinRemovedMeanwhileFallsBackToTheBuiltinSkin)
{
    write_program_file("beta.skin", skin_bytes(7));
    set_message_box_auto_dismiss(true);
    auto remove = [] { std::filesystem::remove(headless_program_folder() + "beta.skin"); };
    ASSERT_TRUE(play("cmd=40010 down show soft1", remove).completed);
    ASSERT_EQ(message_box_records().size(), 1u);
    EXPECT_EQ(message_box_records()[0].text, u"Скин не найден");
    EXPECT_EQ(skin.use_builtin_pictures, 1);
    EXPECT_EQ(seen.title, "Calc - beta");
}

}  // namespace
