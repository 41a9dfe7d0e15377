// The pending binary operator: chained strictly left to right, completed by the
// next operator key or by Enter.
#pragma once

#include "platform/winapi.h"

// op is one of operator_chars.
void operator_key(WCHAR op);
// Carries out the pending operator; 1 when one was carried out, else 0.
int evaluate_pending();
