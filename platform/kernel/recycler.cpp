// The recycler behind recycler.h: a free list for each block size in use.
#include "platform/recycler.h"

#if defined(__SANITIZE_ADDRESS__)
#define CALC_HEAP_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CALC_HEAP_CHECKED 1
#endif
#endif

namespace {

#ifdef CALC_HEAP_CHECKED
// Under the address sanitizer every block goes back to the heap, so that a
// use after free of a DC or a brush is still caught.
const size_t largest_recycled = 0;
#else
const size_t largest_recycled = 1024;  // larger blocks are rare and go back to the heap
#endif
const int size_classes = 32;
const unsigned kept_per_class = 512;  // bounds what an unusual burst leaves behind

struct FreeBlock {
    FreeBlock *next;
};

struct SizeClass {
    size_t bytes = 0;  // 0: unused
    FreeBlock *head = nullptr;
    unsigned kept = 0;
};

SizeClass classes[size_classes];

size_t rounded(size_t bytes)
{
    return bytes < sizeof(FreeBlock) ? sizeof(FreeBlock) : (bytes + 15) & ~size_t{15};
}

SizeClass *class_for(size_t bytes)
{
    for (SizeClass &c : classes) {
        if (c.bytes == bytes)
            return &c;
        if (c.bytes == 0) {
            c.bytes = bytes;
            return &c;
        }
    }
    return nullptr;  // every class taken: this size is not recycled
}

}  // namespace

void *recycled_alloc(size_t bytes)
{
    size_t size = rounded(bytes);
    if (size <= largest_recycled)
        if (SizeClass *c = class_for(size); c && c->head) {
            FreeBlock *block = c->head;
            c->head = block->next;
            --c->kept;
            return block;
        }
    return ::operator new(size);
}

void recycled_free(void *block, size_t bytes)
{
    if (!block)
        return;
    size_t size = rounded(bytes);
    SizeClass *c = size <= largest_recycled ? class_for(size) : nullptr;
    if (!c || c->kept >= kept_per_class) {
        ::operator delete(block);
        return;
    }
    FreeBlock *free_block = static_cast<FreeBlock *>(block);
    free_block->next = c->head;
    c->head = free_block;
    ++c->kept;
}
