#include <vector>

#include <benchmark/benchmark.h>

#include "tests/support/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace tb::tween {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(test::AllocationCounter::Count() - before) /
                           static_cast<double>(state.iterations()));
}

// Many independent eases alive at once, one frame of the world each iteration.
void BM_ConcurrentFloatTweens(benchmark::State& state) {
    World world;
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    for (float& v : values) {
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetLoops(-1);
    }
    world.Frame(kFrame);
    long before = test::AllocationCounter::Count();
    for (auto _ : state) world.Frame(kFrame);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_ConcurrentFloatTweens)->Arg(10000);

// The follow camera's pattern: each frame one new 2 s ease of the same value starts and the oldest
// ends, so about 120 are alive at 60 frames per second.
void BM_NewEaseOfOneValueEachFrame(benchmark::State& state) {
    World world;
    float fov = 45;
    auto frame = [&] {
        Tweens::To([&fov] { return fov; }, [&fov](float x) { fov = x; }, 70.0f, 2.0f);
        world.Frame(kFrame);
    };
    for (int i = 0; i < 240; ++i) frame();  // pools grown, steady state reached
    long before = test::AllocationCounter::Count();
    for (auto _ : state) frame();
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(fov);
}
BENCHMARK(BM_NewEaseOfOneValueEachFrame);

}  // namespace
}  // namespace tb::tween
