// The currency list's quick-select items and conversions, run by the test
// program of each build; quick_results is the build's own.
#pragma once

#include <cmath>

#include "lists/list_fixture.h"

extern const double quick_results[6];

namespace {

const char three_currencies[] = "; rates\n1,2,3\nAAA=1.000000\nBBB=28.500000\nCCC=34.200000\n";

class CurrencyTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        make_window();
    }
    std::vector<std::string> menu() { return item_texts(functions_popup(0)); }
    // The commands of the quick-select items, in menu order.
    std::vector<UINT> commands()
    {
        std::vector<UINT> ids;
        HMENU popup = functions_popup(0);
        for (int k = 0; k < GetMenuItemCount(popup); ++k) {
            MENUITEMINFOW info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_ID;
            GetMenuItemInfoW(popup, (UINT)k, TRUE, &info);
            ids.push_back(info.wID);
        }
        return ids;
    }
    void load(const std::string &file)
    {
        write("currency.txt", file);
        reload_currencies(window);
    }
};

// The example: six items in order, each converting the pair it names, bit
// for bit as this build orders the arithmetic.
TEST_F(CurrencyTest, ThreeQuickSelectCurrenciesGiveSixConversions)
{
    load(three_currencies);
    EXPECT_EQ(menu(), (std::vector<std::string>{"AAA->BBB", "AAA->CCC", "BBB->AAA", "BBB->CCC",
                                                "CCC->AAA", "CCC->BBB", "Выбор..."}));
    EXPECT_EQ(commands(), (std::vector<UINT>{40022, 40023, 40024, 40025, 40026, 40027, 40028}));
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        calc_state.current_value = 10;
        EXPECT_TRUE(convert_quick(k));
        EXPECT_EQ(calc_state.current_value, quick_results[k]);
    }
}

struct LayoutCase {
    const char *what;
    std::string file;                // empty: no currency file
    std::vector<std::string> items;  // the popup after the fill, "Выбор..." last
};

const LayoutCase layouts[] = {
    {"two currencies: only Q1 and Q2", "1,2,2\nA=1\nB=2\n", {"A->B", "B->A", "Выбор..."}},
    {"Q1 = Q2", "1,1,3\nA=1\nB=2\nC=4\n", {"A->C", "C->A", "Выбор..."}},
    {"three equal", "2,2,2\nA=1\nB=2\nC=4\n", {"Выбор..."}},
    {"the order of the slots, not of the list",
     "3,2,1\nA=1\nB=2\nC=4\nD=8\n",
     {"C->B", "C->A", "B->C", "B->A", "A->C", "A->B", "Выбор..."}},
    {"a slot beyond the list takes part in no pair",
     "1,5,2\nA=1\nB=2\nC=4\n",
     {"A->B", "B->A", "Выбор..."}},
    {"a slot below it neither", "-3,1,2\nA=1\nB=2\nC=4\n", {"A->B", "B->A", "Выбор..."}},
    {"one currency is no list", "1,1,1\nA=1\n", {"Выбор..."}},
    {"no currency file", "", {"Выбор..."}},
    {"names of 6 characters, Cyrillic in the code page",
     "1,2\nABCDEFGH=1\n\xD0\xF3\xE1\xEB\xFC=2\n",
     {"ABCDEF->Рубль", "Рубль->ABCDEF", "Выбор..."}},
};

TEST_F(CurrencyTest, QuickSelectItemsFollowTheSlots)
{
    for (const LayoutCase &c : layouts) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (!c.file.empty())
            write("currency.txt", c.file);
        reload_currencies(window);
        EXPECT_EQ(menu(), c.items);
        EXPECT_EQ(quick_pairs.count, (int)c.items.size() - 1);
    }
}

// Each item converts in the direction its text names.
TEST_F(CurrencyTest, TwoCurrenciesConvertBothWays)
{
    load("1,2\nA=1\nB=4\n");
    calc_state.current_value = 10;
    EXPECT_TRUE(convert_quick(0));  // A->B
    EXPECT_EQ(calc_state.current_value, 2.5);
    EXPECT_TRUE(convert_quick(1));  // B->A
    EXPECT_EQ(calc_state.current_value, 10);
}

// After a save with other quick-select currencies the fill deletes the items
// no longer needed; items made again stand above "Выбор..." in order.
TEST_F(CurrencyTest, RefillDeletesAndInsertsItems)
{
    load(three_currencies);
    currency_list.slots[1] = 0;
    fill_currency_menu(window);
    EXPECT_EQ(menu(), (std::vector<std::string>{"AAA->CCC", "CCC->AAA", "Выбор..."}));
    EXPECT_EQ(commands(), (std::vector<UINT>{40022, 40023, 40028}));
    currency_list.slots[1] = 1;
    fill_currency_menu(window);
    EXPECT_EQ(menu(), (std::vector<std::string>{"AAA->BBB", "AAA->CCC", "BBB->AAA", "BBB->CCC",
                                                "CCC->AAA", "CCC->BBB", "Выбор..."}));
    EXPECT_EQ(commands(), (std::vector<UINT>{40022, 40023, 40024, 40025, 40026, 40027, 40028}));
}

// Commands for items the popup does not hold come from keypad keys: they
// convert nothing, as do pairs that name no currency.
TEST_F(CurrencyTest, ConversionsWithoutAPairChangeNothing)
{
    load("1,2\nA=1\nB=4\n");
    for (int item : {-1, 2, 5, 6}) {
        calc_state.current_value = 10;
        EXPECT_FALSE(convert_quick(item)) << item;
        EXPECT_EQ(calc_state.current_value, 10);
    }
    struct Pair {
        int from, to;
    };
    for (Pair p : {Pair{0, 2}, Pair{-1, 0}, Pair{1, 1000}}) {
        calc_state.current_value = 10;
        EXPECT_FALSE(convert_currency(p.from, p.to));
        EXPECT_EQ(calc_state.current_value, 10);
    }
    load("1,1,1\nA=1\n");  // an empty list: no conversion at all
    calc_state.current_value = 10;
    EXPECT_FALSE(convert_currency(0, 0));
    EXPECT_EQ(calc_state.current_value, 10);
}

// No rate is tested: a target rate of 0 gives what the division gives.
TEST_F(CurrencyTest, ZeroTargetRateGivesInfinity)
{
    load("1,2\nA=0\nB=4\n");
    calc_state.current_value = 10;
    EXPECT_TRUE(convert_quick(1));  // B->A
    EXPECT_TRUE(std::isinf(calc_state.current_value));
}

}  // namespace
