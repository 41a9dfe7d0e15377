// The program's resources as the platform reads them: the main menu's nesting,
// the soft-key records and strings, and the icon group pointing at its image.
#include <cstring>

#include "app_fixture.h"
#include "res/resource_ids.h"

namespace {

HINSTANCE program() { return instance_from_resources(&program_resources); }

struct PlacedItem {
    int popup;  // 0 "Функции", 1 "Настройки"
    UINT command;
};

// Every command of menu 101 and the soft key whose popup must hold it.
// clang-format off
const PlacedItem main_menu_items[] = {
    {0, 40022}, {0, 40027}, {0, 40028},                          // "Валюта"
    {0, 40040}, {0, 40041}, {0, 40042}, {0, 40047}, {0, 40048}, {0, 40055},  // "Константы"
    {0, 40018}, {0, 40019}, {0, 40020}, {0, 40021},              // "Представление"
    {0, 40056}, {0, 40052}, {0, 1},
    {1, 40010}, {1, 40004}, {1, 40009}, {1, 40011},
    {1, 40013}, {1, 40014}, {1, 40015},                          // "Единицы угла"
    {1, 40029}, {1, 40049}, {1, 40003},
};
// clang-format on

TEST_F(AppTest, MainMenuNestsEachCommandUnderItsSoftKey)
{
    HMENU menu = LoadMenuW(program(), MAKEINTRESOURCEW(IDR_MAIN_MENU));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    HMENU popups[2] = {GetSubMenu(menu, 0), GetSubMenu(menu, 1)};
    EXPECT_EQ(GetMenuItemCount(popups[0]), 8);  // three popups, copy, paste, exit, two separators
    EXPECT_EQ(GetMenuItemCount(popups[1]), 8);
    for (const PlacedItem &p : main_menu_items) {
        SCOPED_TRACE(p.command);
        EXPECT_NE(GetMenuState(popups[p.popup], p.command, MF_BYCOMMAND), (UINT)-1);
        EXPECT_EQ(GetMenuState(popups[1 - p.popup], p.command, MF_BYCOMMAND), (UINT)-1);
    }
    DestroyMenu(menu);
}

struct StringCase {
    UINT id;
    const char16_t *text;
};

const StringCase string_cases[] = {
    {102, u"Функции"},  {103, u"Vaze Dido"}, {40002, u"Настройки"}, {40006, u"Ok"},
    {40008, u"Отмена"}, {40033, u"Ok"},      {40037, u"Меню"},
};

TEST_F(AppTest, SoftKeyRecordsNameTheirMenusAndLabels)
{
    for (const StringCase &c : string_cases) {
        WCHAR text[32] = {};
        EXPECT_GT(LoadStringW(program(), c.id, text, 32), 0) << c.id;
        EXPECT_EQ(std::u16string(text), c.text);
    }
    for (UINT id :
         {IDR_MAIN_MENU, IDR_DIALOG_MENU, IDR_CURRENCY_LIST_MENU, IDR_CONSTANT_LIST_MENU}) {
        SCOPED_TRACE(id);
        HRSRC found = FindResourceW(program(), MAKEINTRESOURCEW(id), RT_RCDATA);
        ASSERT_NE(found, nullptr);
        const WORD *words = (const WORD *)LockResource(LoadResource(program(), found));
        ASSERT_EQ(SizeofResource(program(), found), (2 + 2 * 7) * sizeof(WORD));
        EXPECT_EQ(words[0], id);  // each record names the menu of its own number
        EXPECT_EQ(words[1], 2);
        HMENU menu = LoadMenuW(program(), MAKEINTRESOURCEW(words[0]));
        EXPECT_NE(menu, nullptr);
        DestroyMenu(menu);
        for (int button = 0; button < 2; ++button) {
            WCHAR label[32] = {};
            EXPECT_GT(LoadStringW(program(), words[2 + button * 7 + 4], label, 32), 0);
        }
    }
}

TEST_F(AppTest, IconGroupPointsAtItsImage)
{
    HRSRC group = FindResourceW(program(), MAKEINTRESOURCEW(IDI_PROGRAM), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    const BYTE *dir = (const BYTE *)LockResource(LoadResource(program(), group));
    ASSERT_EQ(SizeofResource(program(), group), 20u);
    WORD image_id = (WORD)(dir[18] | dir[19] << 8);
    DWORD image_bytes = dir[14] | dir[15] << 8 | dir[16] << 16 | (DWORD)dir[17] << 24;
    HRSRC image = FindResourceW(program(), MAKEINTRESOURCEW(image_id), MAKEINTRESOURCEW(3));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(SizeofResource(program(), image), image_bytes);
    BITMAPINFOHEADER header;
    std::memcpy(&header, LockResource(LoadResource(program(), image)), sizeof header);
    EXPECT_EQ(header.biWidth, dir[6]);
    EXPECT_EQ(header.biHeight, 2 * dir[7]);  // colour rows and mask rows
}

}  // namespace
