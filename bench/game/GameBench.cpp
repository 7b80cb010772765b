// Steady play: the game scene's first level being painted by the built-in player, one frame per iteration, as a
// window plays it (every frame drawn) and as a headless run does (nothing captured, nothing drawn).
// Each frame's heap allocations (operator new: the game's and the engine's, not the C drivers') and
// the main thread's CPU time (not the time it waits for the GPU) are counted. Prints the figures as
// JSON lines (see tools/bench).
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <string>

#include "Scene/GameScene.h"
#include "bench/support/Figures.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/AllocationCounter.h"

namespace {

using tb::test::AllocationCounter;

// Go pressed, the preview watched, the ball landed and painting; lists and caches have grown.
constexpr double kWarmUp = 8;
constexpr int kFrames = 360;   // six seconds of painting the first segment, before it is handed over

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void SteadyPlay(benchmark::State& state, bool draw) {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "tintball-game-bench";
    std::filesystem::remove_all(data);
    tb::app::EngineOptions options;
    options.ContentFolder = TINTBALL_CONTENT_DIR;
    options.DataFolder = data;
    options.Seed = 7;
    tb::app::Engine engine(options);
    tb::World& world = engine.GetWorld();
    Pomrel::Scene::GameScene::Build(world, {.ContentFolder = options.ContentFolder, .Autoplay = true});
    if (!draw) engine.Render().SetDrawCondition([] { return false; });
    tb::app::HeadlessRunner runner(world);
    runner.RunFor(kWarmUp);

    long allocations = AllocationCounter::Count();
    double cpu = 0;
    for (auto _ : state) {
        double start = ThreadMilliseconds();
        runner.Step();
        cpu += ThreadMilliseconds() - start;
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(AllocationCounter::Count() - allocations) / frames;
    state.counters["cpu_ms/frame"] = cpu / frames;
    std::filesystem::remove_all(data);
}

void BM_SteadyPlayDrawn(benchmark::State& state) { SteadyPlay(state, true); }
void BM_SteadyPlayHeadless(benchmark::State& state) { SteadyPlay(state, false); }
BENCHMARK(BM_SteadyPlayDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);
BENCHMARK(BM_SteadyPlayHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

void PrintFigures(const tb::bench::Figures& figures) {
    using tb::bench::Figures;
    const std::string what = "the first level's first segment painted by the built-in player, 540x960, every frame drawn";
    double headless = figures.CounterMedian("BM_SteadyPlayHeadless", "cpu_ms/frame");
    Figures::PrintFigure("frame_cpu_ms", figures.CounterMedian("BM_SteadyPlayDrawn", "cpu_ms/frame"), "ms", "<= 1",
                         "main-thread CPU time per frame, " + what + " (headless, undrawn: " +
                             std::to_string(headless) + " ms)");
    Figures::PrintFigure("allocs_per_frame", figures.CounterMedian("BM_SteadyPlayDrawn", "allocs/frame"),
                         "allocations", "0", "operator new calls per frame, " + what);
}

}  // namespace

int main(int argc, char** argv) { return tb::bench::Figures::Main(argc, argv, PrintFigures); }
