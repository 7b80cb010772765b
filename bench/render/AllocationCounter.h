#pragma once

namespace tb::render::bench {

// Counts every allocation through the global operator new since the program started.
class AllocationCounter {
public:
    static long Count();
};

}  // namespace tb::render::bench
