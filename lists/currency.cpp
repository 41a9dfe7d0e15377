// The currency list: the file "currency", the quick-select items of the
// "Валюта" popup (one-step conversions between the three quick-select
// currencies) and their conversions.
#include "engine/engine.h"
#include "lists/lists.h"
#include "res/resource_ids.h"
#include "ui/main_menu.h"

ItemList currency_list;
QuickPairs quick_pairs;

const ListKind currency_kind = {
    u"currency",
    3,  // slots: the three quick-select currencies
    6,  // characters of a name
    2,  // one currency converts to nothing: such a file is no list
    u"%f",
};

static void reset_currency_list()
{
    free_item_list(currency_list);
    currency_list = ItemList{};
    quick_pairs = QuickPairs{};
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_currency_list);

namespace {

const int currency_position = 0;  // "Валюта" in the "Функции" popup
const WCHAR pair_joint[] = u"->";

bool pair_made(int from, int to)
{
    for (int k = 0; k < quick_pairs.count; ++k)
        if (quick_pairs.pairs[k].from == from && quick_pairs.pairs[k].to == to)
            return true;
    return false;
}

// The item of command id shows text; made where it is missing, before "Выбор...".
bool put_pair_item(HMENU popup, UINT id, int position, LPCWSTR text)
{
    if (set_menu_item_text(popup, id, text))
        return true;
    return InsertMenuW(popup, (UINT)position, MF_BYPOSITION | MF_STRING, id, text) != 0;
}

}  // namespace

void reload_currencies(HWND window)
{
    if (!reload_item_list(currency_kind, currency_list))
        report_oversized_list(currency_kind, window);
    fill_currency_menu(window);
}

void fill_currency_menu(HWND window)
{
    HMENU popup = soft_key_subpopup(window, IDM_FUNCTIONS, currency_position);
    if (!popup)
        return;
    int n = currency_list.item_count < 3 ? currency_list.item_count : 3;
    quick_pairs.count = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // a quick-select slot that names no currency takes part in no pair
            int from = list_slot_item(currency_list, currency_kind.slot_count, i);
            int to = list_slot_item(currency_list, currency_kind.slot_count, j);
            if (from < 0 || to < 0 || from == to || pair_made(from, to))
                continue;
            WCHAR text[2 * 6 + 3];  // two names of 6 characters and "->"
            int made = quick_pairs.count;
            wide_format(text, sizeof text / sizeof *text, u"%s%s%s", currency_list.item_names[from],
                        pair_joint, currency_list.item_names[to]);
            if (!put_pair_item(popup, IDM_CURRENCY_1 + (UINT)made, made, text))
                return;  // the items made so far stay, and so do the old ones after them
            quick_pairs.pairs[made] = QuickPair{from, to};
            quick_pairs.count = made + 1;
        }
    }
    for (UINT id = IDM_CURRENCY_1 + (UINT)quick_pairs.count; id <= IDM_CURRENCY_6; ++id)
        DeleteMenu(popup, id, MF_BYCOMMAND);
}
