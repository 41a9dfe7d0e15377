// The currency tests with the Windows Mobile 2003 build's conversion: the
// ratio of the rates first, then times the value.
#include "currency_cases.h"

// 10 through each quick-select item of the three-currency example.
const double quick_results[6] = {
    0.3508771929824561,   // AAA->BBB
    0.29239766081871343,  // AAA->CCC
    285.0,                // BBB->AAA
    8.333333333333332,    // BBB->CCC
    342.0,                // CCC->AAA
    12.000000000000002,   // CCC->BBB: 34.2 / 28.5 is just above 1.2
};
