#pragma once

namespace tb::tween::bench {

// Counts every heap allocation of the program (through a replaced global operator new), so a benchmark
// can report what one frame allocates.
class AllocationCounter {
public:
    static long Count();
};

}  // namespace tb::tween::bench
