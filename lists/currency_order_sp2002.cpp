// The currency conversion of the Smartphone 2002 build: the value divided by
// the target rate first, then times the source rate (the last bit may differ
// from the other build's order).
#include "engine/engine.h"
#include "lists/lists.h"

int convert_currency(int from, int to)
{
    double from_rate, to_rate;
    if (!currency_pair_rates(from, to, &from_rate, &to_rate))
        return 0;
    // no rate is tested: a target rate of 0 gives what the division gives
    calc_state.current_value = calc_state.current_value / to_rate * from_rate;
    return 1;
}
