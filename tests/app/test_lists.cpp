// The constants and currencies in the whole program: the shipped list files,
// the "Валюта" and "Константы" popups after start, and their commands from
// the menu and from keypad keys.
#include <iconv.h>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app_fixture.h"
#include "engine/engine.h"
#include "lists/lists.h"
#include "platform/utf.h"
#include "res/resource_ids.h"
#include "skin/skin.h"
#include "tests/platform/menu_text.h"

namespace {

const char three_currencies[] = "; rates\n1,2,3\nAAA=1.000000\nBBB=28.500000\nCCC=34.200000\n";

std::string shipped(const std::string &name)
{
    std::ifstream in(std::string(CALC_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string utf8_from_cp1251(const std::string &bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    std::string in = bytes, out(bytes.size() * 3 + 1, '\0');
    char *from = in.data(), *to = out.data();
    size_t from_left = in.size(), to_left = out.size();
    size_t done = iconv(cd, &from, &from_left, &to, &to_left);
    iconv_close(cd);
    EXPECT_NE(done, (size_t)-1);
    out.resize(out.size() - to_left);
    return out;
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

uint64_t bits(double v)
{
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

class ListsAppTest : public AppTest {
protected:
    std::vector<std::string> currency_menu, constants_menu;
    std::vector<std::string> constant_names, currency_names;  // as loaded
    // Plays keys; the popups and the lists are read at the last "show".
    KeyScriptRun play_and_read(const std::string &keys)
    {
        return play(keys + " show", [this] {
            currency_menu = popup_texts(0);
            constants_menu = popup_texts(1);
            constant_names = names_of(constant_list);
            currency_names = names_of(currency_list);
        });
    }
    static std::vector<std::string> names_of(const ItemList &list)
    {
        std::vector<std::string> names;
        for (int i = 0; i < list.item_count; ++i)
            names.push_back(utf8_from_wide(list.item_names[i]));
        return names;
    }
};

// The shipped files: every name whole within its limit, in the code page,
// and a new user sees them in the menus at once.
TEST_F(ListsAppTest, ShippedListsFillTheMenus)
{
    std::string constants = shipped("constant.txt"), currencies = shipped("currency.txt");
    ASSERT_FALSE(constants.empty());
    ASSERT_FALSE(currencies.empty());
    write_program_file("constant.txt", constants);
    write_program_file("currency.txt", currencies);
    ASSERT_TRUE(play_and_read("").completed);

    struct Shipped {
        std::string bytes;
        const std::vector<std::string> *loaded;
        int limit;
    };
    for (const Shipped &s :
         {Shipped{constants, &constant_names, 14}, Shipped{currencies, &currency_names, 6}}) {
        std::istringstream bytes(s.bytes);
        for (std::string line; std::getline(bytes, line);)
            EXPECT_LT(line.size(), 159u);
        std::istringstream in(utf8_from_cp1251(s.bytes));
        std::vector<std::string> names;
        bool index_seen = false;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == ';')
                continue;
            if (!index_seen) {
                index_seen = true;
                continue;
            }
            std::string name = line.substr(0, line.find('='));
            EXPECT_LE(wide_from_utf8(name).size(), (size_t)s.limit) << name;
            names.push_back(name);
        }
        EXPECT_EQ(*s.loaded, names);
    }
    EXPECT_EQ(constants[0], ';');  // a comment says what the file is
    EXPECT_EQ(currencies[0], ';');
    EXPECT_EQ(constants_menu.size(), 10u);
    EXPECT_EQ(constants_menu[0], "π");
    EXPECT_EQ(constants_menu[2], constant_names[0]);  // the first slot names the first constant
    EXPECT_EQ(currency_menu.size(), 7u);              // three different quick-select currencies
    EXPECT_EQ(currency_menu[0], "Рубль->USD");
}

TEST_F(ListsAppTest, WithoutListFilesThePlaceholdersStay)
{
    ASSERT_TRUE(play_and_read("7 cmd=40042").completed);
    EXPECT_EQ(constants_menu, (std::vector<std::string>{"π", "e", "1", "2", "3", "4", "5", "6",
                                                        "Выбор...", "Загруз.->Выбор"}));
    EXPECT_EQ(currency_menu, (std::vector<std::string>{"Выбор..."}));
    EXPECT_EQ(seen.current_value, 7);  // the slot named nothing
    EXPECT_EQ(seen.line, "7");
}

TEST_F(ListsAppTest, FixedConstantsAreExactDoubles)
{
    ASSERT_TRUE(play("cmd=40040").completed);
    EXPECT_EQ(bits(seen.current_value), 0x400921FB54442D18u);
    ASSERT_TRUE(play_afresh("cmd=40041").completed);
    EXPECT_EQ(bits(seen.current_value), 0x4005BF0A8B145769u);
}

struct CommandCase {
    const char *keys;
    const char *line;
    double value;
};

// The commands reset the entry and the layer, and redraw the whole window.
// clang-format off
const CommandCase command_cases[] = {
    {"1 0 show cmd=40022",        "0.35",     10 / 28.5},
    {"1 0 show cmd=40024",        "285.00",   285},
    {"1 0 cmd=40019 show cmd=40024", "285.00", 285},     // two decimals even in Hex
    {"1 0 left show cmd=40027",   "12.00",    -1},       // the build's own last bit
    {"1 0 show cmd=40042",        "1",        1},        // slot 1: AAA's value
    {"1 0 left show cmd=40044",   "34.2",     34.2},
    {"1 0 cmd=40019 show cmd=40043", "1C",    28.5},     // formatted as the representation says
};
// clang-format on

TEST_F(ListsAppTest, CommandsConvertAndPutConstants)
{
    for (const CommandCase &c : command_cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        write_program_file("currency.txt", three_currencies);
        write_program_file("constant.txt", "1,2,3\nAAA=1\nBBB=28.5\nCCC=34.2\n");
        ASSERT_TRUE(play(c.keys).completed);
        EXPECT_EQ(seen.line, c.line);
        if (c.value >= 0) {
            EXPECT_DOUBLE_EQ(seen.current_value, c.value);
        }
        EXPECT_EQ(seen.keypad_layer, 0);
        EXPECT_EQ(seen.entry_state, Fresh);
        ASSERT_EQ(seen.invalidated.size(), 1u);
        RECT whole = region_rect(Region::Whole);
        EXPECT_EQ(seen.invalidated[0].rect.top, whole.top);
        EXPECT_EQ(seen.invalidated[0].rect.bottom, whole.bottom);
    }
}

// A quick conversion the popup does not hold (a keypad key can still send
// it) converts nothing; the line shows the value with two decimals.
TEST_F(ListsAppTest, AbsentQuickConversionKeepsTheValue)
{
    write_program_file("currency.txt", "1,2\nA=1\nB=2\n");
    ASSERT_TRUE(play("7 cmd=40025").completed);
    EXPECT_EQ(seen.current_value, 7);
    EXPECT_EQ(seen.line, "7.00");
}

// A result too long for the line in fixed notation is written with an
// exponent; one that is no number is written as it comes.
TEST_F(ListsAppTest, LongResultsAreNotCut)
{
    struct Row {
        const char *file;
        const char *line;
    };
    const Row rows[] = {
        {"2,1\nA=1\nB=1e50\n", "5.00e+50"},
        {"2,1\nA=1\nB=1e35\n", "499999999999999947423342392170774528.00"},
        {"2,1\nA=0\nB=1\n", "inf"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.file);
        SetUp();
        write_program_file("currency.txt", r.file);
        ASSERT_TRUE(play("5 cmd=40022").completed);
        EXPECT_EQ(seen.line, r.line);
    }
}

// Keypad operations 59-74 post their commands; these then run as the menu's.
TEST_F(ListsAppTest, KeypadKeysRunTheListCommands)
{
    write_program_file("currency.txt", three_currencies);
    write_program_file("constant.txt", "3,2,1\nAAA=1\nBBB=28.5\nCCC=34.2\n");
    auto keys_to_lists = [] {
        skin.key_map[0] = OpCurrency3;  // Left, 1: BBB->AAA
        skin.key_map[1] = OpConstant1;  // Left, 2: CCC
    };
    ASSERT_TRUE(play("show 1 0 left 1", keys_to_lists).completed);
    EXPECT_EQ(seen.line, "285.00");
    std::vector<WPARAM> commands;
    for (const PostRecord &p : seen.posted)
        if (p.message == WM_COMMAND)
            commands.push_back(p.wparam);
    EXPECT_EQ(commands, std::vector<WPARAM>{(WPARAM)IDM_CURRENCY_1 + 2});
    SetUp();
    write_program_file("currency.txt", three_currencies);
    write_program_file("constant.txt", "3,2,1\nAAA=1\nBBB=28.5\nCCC=34.2\n");
    ASSERT_TRUE(play("show 5 left 2", keys_to_lists).completed);
    EXPECT_EQ(seen.line, "34.2");
    EXPECT_EQ(seen.keypad_layer, 0);
}

}  // namespace
