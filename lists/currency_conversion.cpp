// Conversions between the currencies of the list: the rates of a pair, and
// the quick-select items' conversions. The arithmetic itself is each build's
// own (currency_order_<build>.cpp).
#include "engine/engine.h"
#include "lists/lists.h"

int currency_pair_rates(int from, int to, double *from_rate, double *to_rate)
{
    int count = currency_list.item_values ? currency_list.item_count : 0;
    if (from < 0 || from >= count || to < 0 || to >= count)
        return 0;
    *from_rate = currency_list.item_values[from];
    *to_rate = currency_list.item_values[to];
    note_taken_conversion(currency_list.item_names[from], currency_list.item_names[to],
                          calc_state.current_value);
    return 1;
}

int convert_quick(int item)
{
    if (item < 0 || item >= quick_pairs.count)
        return 0;
    return convert_currency(quick_pairs.pairs[item].from, quick_pairs.pairs[item].to);
}
