/*
 * Passes each replaced allocation call through count() and on to glibc's own __libc_ function, so
 * blocks still come from the normal heap and free needs no replacement. heap_counting() gates the
 * shared total, which carries over from one counting period to the next.
 */
#include "key_allocations/heap_counter.h"

#include <cerrno>
#include <cstdlib>

extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
}

namespace {
bool counting = false;
size_t counted = 0;

void count()
{
    if (counting)
        ++counted;
}
}  // namespace

void heap_counting(bool on) { counting = on; }
size_t heap_calls_counted() { return counted; }

extern "C" {
void *malloc(size_t n)
{
    count();
    return __libc_malloc(n);
}
void *calloc(size_t a, size_t b)
{
    count();
    return __libc_calloc(a, b);
}
void *realloc(void *p, size_t n)
{
    count();
    return __libc_realloc(p, n);
}
void *memalign(size_t a, size_t n)
{
    count();
    return __libc_memalign(a, n);
}
void *aligned_alloc(size_t a, size_t n)
{
    count();
    return __libc_memalign(a, n);
}
// Failure is reported by the return value, with *out left untouched.
int posix_memalign(void **out, size_t a, size_t n)
{
    count();
    void *p = __libc_memalign(a, n);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
}
