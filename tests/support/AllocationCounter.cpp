#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gAllocations{0};
}

// In a file of their own: inlined next to standard containers, GCC takes these for mismatched
// allocation functions.
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace tb::test {

long AllocationCounter::Count() { return gAllocations.load(std::memory_order_relaxed); }

long AllocationCounter::During(const std::function<void()>& work) {
    long before = Count();
    work();
    return Count() - before;
}

}  // namespace tb::test
