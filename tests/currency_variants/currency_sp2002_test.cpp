// The currency tests with the Smartphone 2002 build's conversion: the value
// divided by the target rate first, then times the source rate.
#include "currency_cases.h"

// 10 through each quick-select item of the three-currency example.
const double quick_results[6] = {
    0.3508771929824561,   // AAA->BBB
    0.29239766081871343,  // AAA->CCC
    285.0,                // BBB->AAA
    8.333333333333332,    // BBB->CCC
    342.0,                // CCC->AAA
    12.0,                 // CCC->BBB: 10 / 28.5 times 34.2 rounds to 12 exactly
};
