#pragma once

#include <cstdint>

namespace tb {

// The game's one shared, seedable random generator (xoshiro128**), identical on every platform.
class Random {
public:
    explicit Random(uint64_t seed = 0x7461626c6c);  // fixed default: runs repeat unless seeded otherwise
    void Seed(uint64_t seed);

    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive], both ends reachable.
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both ends reachable.
    float Value();
    uint32_t NextUInt();

private:
    uint32_t _s[4];
};

}  // namespace tb
