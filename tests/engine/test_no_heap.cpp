// A key press must not reach the heap: every engine entry point a key uses is
// run here while C++ allocations are counted.

#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "engine_driver.h"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void *operator new(std::size_t size)
{
    if (counting)
        ++allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// GCC cannot see that the replaced new above is malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

void key_presses()
{
    for (WCHAR c : u"12.5e3") {
        if (c == u'.')
            decimal_point_key();
        else if (c)
            entry_key(c);
    }
    entry_key(8);
    operator_key(u'+');
    entry_key(u'7');
    operator_key(u'&');
    operator_key(u'*');
    entry_key(u'3');
    evaluate_pending();
    // from OpCurrency1 on they post a menu command; what it runs (dialogs, lists) may use the heap
    for (int i = 0; i < OpCurrency1; ++i) {
        if (OperationTable[i].run())
            format_value(calc_state.current_value);
    }
    replace_last_char(u'1');
}

TEST(NoHeap, KeyPressesAllocateNothing)
{
    for (Representation rep : {Decimal, Hex, Binary, DecimalExp}) {
        reset_engine(rep, Degree);
        key_presses();  // first use sets up what is made once (the "C" locale)
        reset_engine(rep, Degree);
        counting = true;
        allocations = 0;
        key_presses();
        counting = false;
        EXPECT_EQ(allocations, 0) << rep;
    }
}

}  // namespace
