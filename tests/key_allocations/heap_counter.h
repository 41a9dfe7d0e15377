// Counts the heap calls of this process while counting is on: the C library's
// allocation entry points are replaced for the whole test program (operator
// new reaches them too).
#pragma once

#include <cstddef>

void heap_counting(bool on);
size_t heap_calls_counted();
