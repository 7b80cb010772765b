/*
 * Replaces the global operator new and delete with malloc and free, and counts allocations while a
 * given piece of work runs.
 */
#include "tests/game/CodeBase/Game/GameManager/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

bool gCounting = false;
long gAllocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (gCounting) ++gAllocations;
    // malloc(0) may return null, which would look like exhausted memory, so an empty request takes
    // one byte.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace Pomrel::Game::test {

long AllocationsDuring(const std::function<void()>& work) {
    gAllocations = 0;
    gCounting = true;
    work();
    gCounting = false;
    return gAllocations;
}

}  // namespace Pomrel::Game::test
