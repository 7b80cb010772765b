/*
 * Replaces the global allocation functions with ones built on malloc and free that add one to a
 * shared counter for each request. Throwing and array forms pass their work on to the two nothrow
 * single-object forms, where the counting is done, so a request is counted once whichever form it
 * enters by. Freeing leaves the counter alone: it is a running total, not the number of live
 * blocks.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic because threads may allocate at the same time; relaxed order is enough for a plain total.
std::atomic<long> gAllocations{0};
}

// In a file of their own: inlined next to standard containers, GCC takes these for mismatched
// allocation functions.
// Every form is replaced, so that memory from one form is never freed by another (drivers use the
// nothrow and aligned ones).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, which would look like running out of memory.
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
    if (void* memory = operator new(size, std::nothrow)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    size_t alignment = static_cast<size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 20 bytes
    // aligned to 32 become 32, and 33 become 64.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* memory = operator new(size, align, std::nothrow)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept {
    return operator new(size, align, tag);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }

namespace tb::test {

long AllocationCounter::Count() { return gAllocations.load(std::memory_order_relaxed); }

// Allocations by other threads in the meantime are included.
long AllocationCounter::During(const std::function<void()>& work) {
    long before = Count();
    work();
    return Count() - before;
}

}  // namespace tb::test
