// The currency conversion of the Windows Mobile 2003 build: the ratio of the
// two rates first, then the value times it.
#include "engine/engine.h"
#include "lists/lists.h"

int convert_currency(int from, int to)
{
    double from_rate, to_rate;
    if (!currency_pair_rates(from, to, &from_rate, &to_rate))
        return 0;
    // no rate is tested: a target rate of 0 gives what the division gives
    calc_state.current_value = from_rate / to_rate * calc_state.current_value;
    return 1;
}
