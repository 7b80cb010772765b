#include "engine/app/EngineStats.h"

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (its header is not installed with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/task/PromiseBase.h"
#include "engine/tween/TweenManager.h"

namespace tb::app {
namespace {

// The second figure of /proc/self/statm is the resident set, in pages.
std::size_t ResidentSetBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    // Where the file is absent or reads differently the result is 0, which means unknown.
    if (!(statm >> size >> resident)) return 0;
    // With pages of 4096 bytes, 20000 resident pages give 81920000 bytes.
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

void CountAllocations(EngineStats& stats) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator stands in for glibc's, whose counts then stay at zero; it counts
    // large blocks with the rest.
    stats.HeapBytes = __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    struct mallinfo2 info = ::mallinfo2();
    stats.HeapBytes = info.uordblks;
    stats.MappedBytes = info.hblkhd;
#else
    (void)stats;
#endif
}

std::size_t LiveParticles(const Scene& scene) {
    std::size_t count = 0;
    for (const particles::ParticleSystem* system : scene.FindObjectsByType<particles::ParticleSystem>())
        count += static_cast<std::size_t>(system->ParticleCount());
    return count;
}

}  // namespace

EngineStats EngineStats::Gather(World& world) {
    EngineStats stats;
    if (const render::GraphicsDevice* device = render::GraphicsDevice::TryCurrent())
        stats.GlObjects = device->GpuObjectCount();
    stats.Tasks = task::PromiseBase::LiveCount();
    if (const auto* tweens = world.FindSubsystem<tween::TweenManager>()) stats.Tweens = tweens->LiveCount();
    stats.Particles = LiveParticles(world.GetScene());
    stats.SceneObjects = world.GetScene().ObjectCount();
    stats.ResidentBytes = ResidentSetBytes();
    CountAllocations(stats);
    return stats;
}

std::string EngineStats::ToJson() const {
    nlohmann::ordered_json json = {{"GlObjects", GlObjects}, {"Tasks", Tasks},
                                   {"Tweens", Tweens},       {"Particles", Particles},
                                   {"SceneObjects", SceneObjects}, {"ResidentBytes", ResidentBytes},
                                   {"HeapBytes", HeapBytes}, {"MappedBytes", MappedBytes}};
    return json.dump();
}

}  // namespace tb::app
