// Menus built from a menu resource: structure, check marks and texts found by
// command through nested popups, insertion and deletion, bad handles.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform_setup.h"
#include "platform/winapi.h"
#include "tests/platform/menu_text.h"

namespace {

// A menu shaped like a calculator's: two top-level popups, a nested popup in
// each, separators written both ways a resource writes them.
const MenuTemplateItem test_menu_items[] = {
    {MF_POPUP, 0, u"&Functions"},
    {MF_POPUP, 0, u"Currency"},
    {0, 40022, u"1"},
    {0, 40023, u"2"},
    {MF_END, 40028, u"Choose..."},
    {MF_POPUP, 0, u"Representation"},
    {0, 40018, u"Decimal"},
    {0, 40021, u"Dec. exp."},
    {0, 40019, u"Hex"},
    {MF_END, 40020, u"Binary"},
    {MF_SEPARATOR, 0, nullptr},
    {0, 40056, u"Copy"},
    {0, 0, u""},  // the other spelling of a separator
    {MF_END, 1, u"Exit"},
    {MF_POPUP | MF_END, 0, u"Settings"},
    {0, 40011, u"Grouping"},
    {MF_POPUP | MF_END, 0, u"Angle"},
    {0, 40013, u"Radian"},
    {0, 40014, u"Grad"},
    {MF_END, 40015, u"Degree"},
};

// The first two items only: a popup whose items lie past the end of the data.
const MenuTemplateItem cut_menu_items[] = {
    {MF_POPUP, 0, u"A"},
    {MF_POPUP, 0, u"B"},
    {MF_END, 7, u"never read"},
};

const ResourceEntry entries[] = {
    {4, 101, test_menu_items, sizeof test_menu_items},
    {4, 102, cut_menu_items, 2 * sizeof(MenuTemplateItem)},
};
const ResourceTable table = {entries, sizeof entries / sizeof *entries, nullptr};

BOOL set_text(HMENU menu, UINT command, LPCWSTR text)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_TYPE;
    info.fType = MFT_STRING;
    info.dwTypeData = const_cast<LPWSTR>(text);
    return SetMenuItemInfoW(menu, command, FALSE, &info);
}

std::u16string texts_of(HMENU menu)
{
    std::u16string all;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (i)
            all += u'|';
        all +=
            (GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR) ? u"-" : item_text(menu, i, TRUE);
    }
    return all;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform_reset();
        instance = instance_from_resources(&table);
        menu = LoadMenuW(instance, MAKEINTRESOURCEW(101));
        ASSERT_NE(menu, nullptr);
        functions = GetSubMenu(menu, 0);
        settings = GetSubMenu(menu, 1);
    }
    void TearDown() override { DestroyMenu(menu); }

    HINSTANCE instance = nullptr;
    HMENU menu = nullptr;
    HMENU functions = nullptr;
    HMENU settings = nullptr;
};

TEST_F(MenuTest, BuildsNestedPopupsAndSeparatorsFromTheResource)
{
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    EXPECT_EQ(texts_of(menu), u"&Functions|Settings");
    EXPECT_EQ(texts_of(functions), u"Currency|Representation|-|Copy|-|Exit");
    EXPECT_EQ(texts_of(GetSubMenu(functions, 0)), u"1|2|Choose...");
    EXPECT_EQ(texts_of(GetSubMenu(functions, 1)), u"Decimal|Dec. exp.|Hex|Binary");
    EXPECT_EQ(texts_of(settings), u"Grouping|Angle");
    EXPECT_EQ(texts_of(GetSubMenu(settings, 1)), u"Radian|Grad|Degree");
    EXPECT_EQ(GetSubMenu(functions, 3), nullptr);  // a plain item has no popup
    EXPECT_EQ(GetSubMenu(functions, 99), nullptr);
    EXPECT_EQ(GetSubMenu(functions, -1), nullptr);
    // a popup item reports its item count in the high byte
    EXPECT_EQ(GetMenuState(functions, 1, MF_BYPOSITION), (4u << 8) | MF_POPUP);
}

TEST_F(MenuTest, CheckMarksByCommandReachNestedPopups)
{
    struct Case {
        HMENU menu;
        UINT item;
        UINT flags;
        DWORD previous;
        UINT state_after;
    };
    // clang-format off
    const Case cases[] = {
        {functions, 40019, MF_BYCOMMAND | MF_CHECKED, 0, MF_CHECKED},              // two levels down
        {functions, 40019, MF_BYCOMMAND | MF_CHECKED, MF_CHECKED, MF_CHECKED},     // again: no change
        {functions, 40019, MF_BYCOMMAND | MF_UNCHECKED, MF_CHECKED, 0},
        {menu, 40015, MF_BYCOMMAND | MF_CHECKED, 0, MF_CHECKED},                   // from the top menu
        {settings, 0, MF_BYPOSITION | MF_CHECKED, 0, MF_CHECKED},                  // "Grouping" by position
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(CheckMenuItem(c.menu, c.item, c.flags), c.previous);
        UINT by = c.flags & MF_BYPOSITION;
        EXPECT_EQ(GetMenuState(c.menu, c.item, by) & MF_CHECKED, c.state_after);
    }
    EXPECT_EQ(GetMenuState(GetSubMenu(settings, 1), 2, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    // absent items answer -1 and change nothing
    EXPECT_EQ(CheckMenuItem(functions, 40013, MF_BYCOMMAND | MF_CHECKED),
              static_cast<DWORD>(-1));  // in the other popup
    EXPECT_EQ(CheckMenuItem(functions, 12345, MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_EQ(CheckMenuItem(settings, 5, MF_BYPOSITION | MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_EQ(GetMenuState(functions, 12345, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(MenuTest, TextsAreSetByCommandAndReadBackWithinTheBuffer)
{
    EXPECT_TRUE(set_text(functions, 40023, u"USD>EUR"));
    EXPECT_EQ(item_text(GetSubMenu(functions, 0), 1, TRUE), u"USD>EUR");
    EXPECT_FALSE(set_text(functions, 40013, u"x"));  // not in this popup tree

    // a buffer too small takes what fits and stays terminated; no buffer asks the length
    WCHAR small[4] = {u'#', u'#', u'#', u'#'};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_TYPE;
    info.dwTypeData = small;
    info.cch = 4;
    ASSERT_TRUE(GetMenuItemInfoW(functions, 40023, FALSE, &info));
    EXPECT_EQ(std::u16string(small), u"USD");
    info.dwTypeData = nullptr;
    info.cch = 0;
    ASSERT_TRUE(GetMenuItemInfoW(functions, 40023, FALSE, &info));
    EXPECT_EQ(info.cch, 7u);
}

TEST_F(MenuTest, InsertsByPositionAndCommandAndDeletesByCommand)
{
    HMENU currency = GetSubMenu(functions, 0);
    EXPECT_TRUE(
        InsertMenuW(currency, 2, MF_BYPOSITION | MF_STRING, 40024, u"3"));  // before "Choose..."
    EXPECT_TRUE(InsertMenuW(currency, 99, MF_BYPOSITION | MF_STRING, 40090,
                            u"end"));  // past the end appends
    EXPECT_TRUE(InsertMenuW(functions, 40028, MF_BYCOMMAND | MF_STRING, 40025,
                            u"4"));  // before an item found by command
    EXPECT_FALSE(InsertMenuW(functions, 55555, MF_BYCOMMAND | MF_STRING, 40026, u"x"));
    EXPECT_EQ(texts_of(currency), u"1|2|3|4|Choose...|end");

    EXPECT_TRUE(DeleteMenu(functions, 40025, MF_BYCOMMAND));  // reached in the nested popup
    EXPECT_TRUE(DeleteMenu(currency, 40027, MF_BYCOMMAND));   // absent: no error, nothing changes
    EXPECT_TRUE(DeleteMenu(currency, 4, MF_BYPOSITION));      // "end"
    EXPECT_EQ(texts_of(currency), u"1|2|3|Choose...");

    EXPECT_TRUE(AppendMenuW(currency, MF_SEPARATOR, 0, nullptr));
    EXPECT_EQ(texts_of(currency), u"1|2|3|Choose...|-");
}

TEST_F(MenuTest, DeletingAPopupItemDestroysItsPopup)
{
    HMENU representation = GetSubMenu(functions, 1);
    ASSERT_EQ(GetMenuItemCount(representation), 4);
    EXPECT_TRUE(DeleteMenu(functions, 1, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(representation), -1);  // the handle is dead, not dangling
    EXPECT_EQ(CheckMenuItem(functions, 40019, MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_EQ(texts_of(functions), u"Currency|-|Copy|-|Exit");
}

TEST_F(MenuTest, DestroyedAndUnknownHandlesFailQuietly)
{
    HMENU popup = CreatePopupMenu();
    EXPECT_TRUE(AppendMenuW(popup, MF_STRING, 5, u"five"));
    EXPECT_TRUE(DestroyMenu(popup));
    EXPECT_FALSE(DestroyMenu(popup));
    EXPECT_EQ(GetMenuItemCount(popup), -1);
    EXPECT_FALSE(AppendMenuW(popup, MF_STRING, 6, u"six"));
    EXPECT_FALSE(InsertMenuW(functions, 0, MF_BYPOSITION | MF_POPUP,
                             reinterpret_cast<UINT_PTR>(popup), u"dead"));
    EXPECT_EQ(CheckMenuItem(popup, 5, MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_EQ(LoadMenuW(instance, MAKEINTRESOURCEW(999)), nullptr);
}

TEST_F(MenuTest, ACutResourceEndsAtItsLastByte)
{
    HMENU cut = LoadMenuW(instance, MAKEINTRESOURCEW(102));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(GetMenuItemCount(cut), 1);
    HMENU a = GetSubMenu(cut, 0);
    EXPECT_EQ(texts_of(a), u"B");
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(a, 0)), 0);  // its items were never in the data
    DestroyMenu(cut);
}

}  // namespace
