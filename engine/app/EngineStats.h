#pragma once

#include <cstddef>
#include <string>

namespace tb {
class World;
}

namespace tb::app {

// What the engine holds at one moment, counted by each subsystem: along a steady game every count
// stays flat, so one that grows is a leak.
struct EngineStats {
    std::size_t GlObjects = 0;     // objects holding GL names, with the GPU copies of meshes
    std::size_t Tasks = 0;         // live task frames, waiting or running
    std::size_t Tweens = 0;        // live tweens and sequences
    std::size_t Particles = 0;     // live particles of the active particle systems
    std::size_t SceneObjects = 0;  // objects of the scene
    std::size_t ResidentBytes = 0; // the process's resident memory
    // The bytes the process's allocations hold now, by malloc's own count over every arena (0 where the C
    // library does not tell): unlike resident memory, which moves in whole pages and keeps what the
    // allocator holds on to, it moves by every byte allocated and freed, so a small steady leak shows as a
    // slope. HeapBytes are the allocations inside the arenas, MappedBytes the large ones mapped each on its
    // own (above the allocator's threshold: 128 KiB unless it has been raised).
    std::size_t HeapBytes = 0;
    std::size_t MappedBytes = 0;

    static EngineStats Gather(World& world);
    // {"GlObjects": 12, "Tasks": 3, ...}, members in field order.
    std::string ToJson() const;
};

}  // namespace tb::app
