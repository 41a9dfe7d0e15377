// The list box: sorted and plain insertion, deletion with the selection kept
// right, the text and data calls, and LBN_SELCHANGE only for the user's changes.
#include <string>
#include <vector>

#include "tests/platform/control_fixture.h"

namespace {

std::vector<std::u16string> items(HWND list)
{
    std::vector<std::u16string> out;
    int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        WCHAR buffer[64];
        LRESULT len = SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
        EXPECT_EQ(len, SendMessageW(list, LB_GETTEXTLEN, i, 0));
        out.emplace_back(buffer, static_cast<size_t>(len));
    }
    return out;
}

LRESULT add(HWND list, LPCWSTR text)
{
    return SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

LRESULT cur_sel(HWND list) { return SendMessageW(list, LB_GETCURSEL, 0, 0); }

const RECT tall = {10, 10, 110, 150};

}  // namespace

TEST_F(ControlTest, ASortedListPlacesItemsIgnoringCase)
{
    HWND list = make(WC_LISTBOXW, LBS_SORT | LBS_NOTIFY, 5, tall);
    EXPECT_EQ(add(list, u"beta"), 0);
    EXPECT_EQ(add(list, u"Скин по умолчанию"), 1);
    EXPECT_EQ(add(list, u"Alpha"), 0);
    EXPECT_EQ(add(list, u"Beta"), 2);  // after the equal one already there
    EXPECT_EQ(add(list, u"скин"), 3);  // Cyrillic folds too
    EXPECT_EQ(items(list), (std::vector<std::u16string>{u"Alpha", u"beta", u"Beta", u"скин",
                                                        u"Скин по умолчанию"}));

    HWND plain = make(WC_LISTBOXW, 0, 6, tall);
    add(plain, u"b");
    add(plain, u"a");
    EXPECT_EQ(items(plain), (std::vector<std::u16string>{u"b", u"a"}));
}

// As the phone sorts for a Russian user: symbols, digits, Latin, Cyrillic,
// with Ё between Е and Ж, case ignored; added in any order.
TEST_F(ControlTest, ASortedListOrdersAsThePhoneDoes)
{
    const std::vector<std::u16string> sorted = {
        u"_x",     u"~tilde", u"1",   u"9lives", u"Apple", u"zeta", u"Zeta",
        u"Éclair", u"Дом",    u"Ель", u"Ёж",     u"ёлка",  u"Жук",  u"Скин по умолчанию",
        u"Яма",
    };
    const size_t order[] = {12, 3, 8, 0, 14, 5, 10, 1, 6, 13, 2, 11, 7, 9, 4};
    HWND list = make(WC_LISTBOXW, LBS_SORT, 7, tall);
    for (size_t k : order)
        add(list, sorted[k].c_str());
    EXPECT_EQ(items(list), sorted);
}

TEST_F(ControlTest, InsertAndDeleteKeepTheSelectionOnItsItem)
{
    HWND list = make(WC_LISTBOXW, LBS_SORT, 5, tall);
    for (LPCWSTR t : {u"a", u"b", u"c", u"d"})
        add(list, t);
    SendMessageW(list, LB_SETCURSEL, 2, 0);  // "c"

    // LB_INSERTSTRING does not sort, even in a sorted list.
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"z")), 0);
    EXPECT_EQ(cur_sel(list), 3);
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(u"end")),
              5);
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(u"x")), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 0, 0), 5);  // the count left
    EXPECT_EQ(cur_sel(list), 2);
    EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 4, 0), 4);  // after it: unchanged
    EXPECT_EQ(cur_sel(list), 2);
    EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 2, 0), 3);  // the selected item itself
    EXPECT_EQ(cur_sel(list), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 3, 0), LB_ERR);
    EXPECT_EQ(items(list), (std::vector<std::u16string>{u"a", u"b", u"d"}));

    SendMessageW(list, LB_SETCURSEL, 1, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(cur_sel(list), LB_ERR);
}

TEST_F(ControlTest, SetCurSelSelectsNothingOutsideTheListAndNeverNotifies)
{
    HWND list = make(WC_LISTBOXW, LBS_NOTIFY, 5, tall);
    for (LPCWSTR t : {u"a", u"b", u"c"})
        add(list, t);
    struct Case {
        int index;
        LRESULT result;
        LRESULT selected;
    };
    const Case cases[] = {
        {1, 1, 1},
        {2, 2, 2},
        {3, LB_ERR, LB_ERR},  // past the end: nothing selected
        {0, 0, 0},
        {-1, LB_ERR, LB_ERR},  // -1 clears, and answers LB_ERR though it is no error
        {-7, LB_ERR, LB_ERR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(c.index), 0), c.result);
        EXPECT_EQ(cur_sel(list), c.selected);
    }
    EXPECT_TRUE(notifications().empty());
}

TEST_F(ControlTest, TextFindAndDataCalls)
{
    HWND list = make(WC_LISTBOXW, 0, 5, tall);
    for (LPCWSTR t : {u"USD", u"EUR", u"usd", u"RUB"})
        add(list, t);
    struct Find {
        int start;
        LPCWSTR text;
        LRESULT found;
    };
    // clang-format off
    const Find finds[] = {
        {-1, u"usd", 0},   // whole string, any case, from the start
        {0, u"usd", 2},    // from the item after start
        {2, u"USD", 0},    // round past the end
        {-1, u"US", LB_ERR},
        {-1, u"rub", 3},
    };
    // clang-format on
    for (const Find &f : finds) {
        SCOPED_TRACE(f.start);
        EXPECT_EQ(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(f.start),
                               reinterpret_cast<LPARAM>(f.text)),
                  f.found);
    }
    EXPECT_EQ(SendMessageW(list, LB_SETITEMDATA, 1, 1234), 0);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 1, 0), 1234);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 0, 0), 0);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 4, 0), LB_ERR);
    WCHAR buffer[8];
    EXPECT_EQ(SendMessageW(list, LB_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(-1), 0), LB_ERR);
}

TEST_F(ControlTest, UpAndDownInATallListMoveTheSelectionAndNotify)
{
    HWND list = make(WC_LISTBOXW, LBS_NOTIFY | WS_BORDER | WS_VSCROLL, 5, tall);
    HWND quiet = make(WC_LISTBOXW, 0, 6, {120, 10, 170, 150});
    for (HWND l : {list, quiet})
        for (LPCWSTR t : {u"a", u"b", u"c"})
            add(l, t);
    SetFocus(list);
    press(VK_DOWN);  // nothing selected: the first item
    EXPECT_EQ(cur_sel(list), 0);
    press(VK_DOWN);
    press(VK_DOWN);
    press(VK_DOWN);  // at the end: no change, no notification
    EXPECT_EQ(cur_sel(list), 2);
    press(VK_UP);
    EXPECT_EQ(cur_sel(list), 1);
    EXPECT_EQ(codes_from(list),
              (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
    for (const Notification &n : notifications())
        EXPECT_EQ(n.id, 5);

    SetFocus(quiet);
    press(VK_DOWN);
    EXPECT_EQ(cur_sel(quiet), 0);
    EXPECT_TRUE(codes_from(quiet).empty());  // without LBS_NOTIFY the parent hears nothing
}
