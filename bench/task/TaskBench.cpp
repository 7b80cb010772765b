/*
 * Measures what waiting tasks cost the scheduler in two situations: many short waits that finish,
 * and many long waits cut off when their owners are destroyed. Both drive a World by hand with a
 * fixed frame time, so the simulated time does not depend on how fast the machine is.
 */
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/task/StartTask.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Wait.h"
#include "tests/support/AllocationCounter.h"

namespace tb::task {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Owner : Component {};

// Waits 1000 ms a round, far longer than the two frames of 1/60 s that a world lives in the
// benchmark below, so the task is still suspended when its owner goes.
Task<> Poll(int& polls) {
    while (true) {
        co_await DelayMs(1000);
        ++polls;
    }
}

Task<> OneFrame() { co_await NextFrame(); }

// A task started, suspended and resumed to its end each frame: the cost of one fire-and-forget wait.
void BM_ShortTasksPerFrame(benchmark::State& state) {
    World world;
    world.AddSubsystem<TaskScheduler>(world);
    const long count = state.range(0);
    // Read after the world is set up, so its construction is not counted. With 100 tasks, 10
    // iterations and 2000 allocations the counter shows 2.
    long before = test::AllocationCounter::Count();
    for (auto _ : state) {
        for (long i = 0; i < count; ++i) OneFrame().Forget();
        world.Frame(kFrame);
    }
    state.counters["allocs/task"] =
        benchmark::Counter(static_cast<double>(test::AllocationCounter::Count() - before) /
                           static_cast<double>(state.iterations() * count));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ShortTasksPerFrame)->Arg(100)->Arg(10000);

// A level unloaded: every object polls with a task tied to it, and all of them go in one frame.
void BM_DestroyOwnersOfWaitingTasks(benchmark::State& state) {
    const long count = state.range(0);
    int polls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        world->AddSubsystem<TaskScheduler>(*world);
        std::vector<GameObject*> objects;
        for (long i = 0; i < count; ++i) {
            GameObject& object = world->GetScene().CreateObject("Segment");
            StartTask(object.AddComponent<Owner>(), Poll(polls)).Forget();
            objects.push_back(&object);
        }
        // Untimed, so that the measurement starts from a world that has already run a frame with
        // its tasks.
        world->Frame(kFrame);
        state.ResumeTiming();
        for (GameObject* object : objects) world->GetScene().Destroy(*object);
        world->Frame(kFrame);
        state.PauseTiming();
        // The rest of the world is torn down off the clock; only the Destroy calls and the frame
        // after them are timed.
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    benchmark::DoNotOptimize(polls);
}
BENCHMARK(BM_DestroyOwnersOfWaitingTasks)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace tb::task
