// Small blocks given back to the layer are kept for the next request of the
// same size, so that what a key press makes and frees again (device contexts,
// brushes, bitmaps, the nodes of the layer's tables) costs no heap call once
// the program has warmed up. One thread, so no locking.
#pragma once

#include <cstddef>
#include <new>

void *recycled_alloc(size_t bytes);
void recycled_free(void *block, size_t bytes);

// For the layer's node-based tables (std::map, std::unordered_map): single
// nodes are recycled, arrays (hash buckets) come from the heap as usual.
template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U> &) noexcept
    {
    }
    T *allocate(size_t n)
    {
        if (n == 1)
            return static_cast<T *>(recycled_alloc(sizeof(T)));
        return static_cast<T *>(::operator new(n * sizeof(T)));
    }
    void deallocate(T *p, size_t n) noexcept
    {
        if (n == 1)
            recycled_free(p, sizeof(T));
        else
            ::operator delete(p);
    }
    template <class U>
    bool operator==(const RecyclingAllocator<U> &) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const RecyclingAllocator<U> &) const noexcept
    {
        return false;
    }
};

// A base for objects of the layer made and freed often: `new` and `delete`
// of every class derived from it go through the recycler.
struct Recycled {
    static void *operator new(size_t bytes) { return recycled_alloc(bytes); }
    static void operator delete(void *block, size_t bytes) { recycled_free(block, bytes); }
};
