#pragma once

#include <functional>

namespace tb::test {

// Counts heap allocations of the whole program through a replaced global operator new. Only the test and
// benchmark programs that link the allocation-counter library replace it.
class AllocationCounter {
public:
    // Allocations since the program started.
    static long Count();
    // Allocations made while `work` ran.
    static long During(const std::function<void()>& work);
};

}  // namespace tb::test
