// The game scene's first level painted by the built-in player, one frame at a time, as a window plays
// it (every frame drawn) and as a headless run does (nothing captured, nothing drawn). Per frame it
// counts the heap allocations (operator new: the game's and the engine's, not the C drivers'), the main
// thread's CPU time (not the time it waits for the GPU) and, drawn, the wall time until the GPU is done;
// after each drawn game frame it draws a floor frame (a clear and one textured quad over the frame, the
// same size and multisampling) so that the two are measured side by side. Prints the figures as JSON
// lines (see tools/bench).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "Scene/GameScene.h"
#include "bench/support/Figures.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Mesh.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "tests/support/AllocationCounter.h"

namespace {

using tb::test::AllocationCounter;
using Clock = std::chrono::steady_clock;
using tb::bench::Figures;

// Go pressed, the preview watched, the ball landed and painting; lists and caches have grown.
constexpr double kWarmUp = 8;
constexpr int kFrames = 360;  // six seconds of painting the first segment, before it is handed over
// Steady play of the level starts this long after the game has started: the ball has dropped and landed.
constexpr double kLanded = 2;

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double Since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// The floor a drawn frame is held against: the frame cleared and one textured quad drawn over all of
// it, multisampled as the game's scene is, resolved and flushed as a frame is.
class Floor {
public:
    Floor() : _texture(512, 512), _material(tb::render::Shader::Find("uiImage")) {
        std::vector<glm::vec4> texels(512 * 512);
        for (size_t i = 0; i < texels.size(); ++i) texels[i] = {float(i % 512) / 511, float(i / 512) / 511, 0.5f, 1};
        _texture.SetPixels(texels);
        _texture.Apply();
        _material.SetTexture("_MainTex", _texture);
        _quad.Positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        _quad.UVs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        _quad.Indices = {0, 1, 2, 0, 2, 3};
    }

    // Wall milliseconds until the GPU has drawn it.
    double Draw(tb::render::GraphicsDevice& device) {
        Clock::time_point start = Clock::now();
        device.BeginFrame();
        device.BeginScene({0.2f, 0.2f, 0.25f, 1});
        device.DrawMesh(_quad, 0, glm::mat4(1), glm::mat4(1), _material);
        device.EndScene();
        device.Present();
        device.Finish();
        return Since(start);
    }

private:
    tb::render::Texture2D _texture;
    tb::render::Material _material;
    tb::Mesh _quad;
};

// The game scene in an engine of its own, driven one frame at a time.
struct Game {
    std::filesystem::path Data = std::filesystem::temp_directory_path() / "tintball-game-bench";
    std::unique_ptr<tb::app::Engine> Engine;
    std::unique_ptr<tb::app::HeadlessRunner> Runner;

    Game() {
        std::filesystem::remove_all(Data);
        tb::app::EngineOptions options;
        options.ContentFolder = TINTBALL_CONTENT_DIR;
        options.DataFolder = Data;
        options.Seed = 7;
        Engine = std::make_unique<tb::app::Engine>(options);
        Pomrel::Scene::GameScene::Build(World(), {.ContentFolder = options.ContentFolder, .Autoplay = true});
        Runner = std::make_unique<tb::app::HeadlessRunner>(World());
    }
    ~Game() {
        Runner.reset();
        Engine.reset();
        std::filesystem::remove_all(Data);
    }

    tb::World& World() { return Engine->GetWorld(); }
    tb::render::RenderSystem& Render() { return Engine->Render(); }
    double Seconds() { return World().GetTime().UnscaledTime(); }

    template <class T>
    T* Find() {
        std::vector<T*> found;
        World().GetScene().FindObjectsByType(found);
        return found.empty() ? nullptr : found.front();
    }
};

// One frame: its main-thread CPU time and allocations, and with `wall` its wall time until the GPU is done.
struct FrameSample {
    double CpuMs = 0;
    double WallMs = 0;
    long Allocations = 0;
};

FrameSample Frame(Game& game, bool wall) {
    FrameSample sample;
    Clock::time_point start = Clock::now();
    long allocations = AllocationCounter::Count();
    double cpu = ThreadMilliseconds();
    game.Runner->Step();
    sample.CpuMs = ThreadMilliseconds() - cpu;
    sample.Allocations = AllocationCounter::Count() - allocations;
    if (wall) {
        game.Render().Device().Finish();
        sample.WallMs = Since(start);
    }
    return sample;
}

// The first segment being painted, each drawn frame followed by a floor frame.
void BM_SteadyPlayDrawn(benchmark::State& state) {
    Game game;
    // Warmed up undrawn (the game observes nothing of drawing), then drawn a moment so that the
    // drawn path has grown its lists and caches too.
    game.Render().SetDrawCondition([] { return false; });
    game.Runner->RunFor(kWarmUp);
    game.Render().SetDrawCondition(nullptr);
    game.Runner->Run(30);
    Floor floor;
    std::vector<double> cpu, wall, floors;
    cpu.reserve(kFrames), wall.reserve(kFrames), floors.reserve(kFrames);
    long allocations = 0;
    for (auto _ : state) {
        FrameSample sample = Frame(game, true);
        cpu.push_back(sample.CpuMs);
        wall.push_back(sample.WallMs);
        allocations += sample.Allocations;
        floors.push_back(floor.Draw(game.Render().Device()));
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["cpu_ms"] = Figures::MedianOf(cpu);
    state.counters["wall_ms"] = Figures::MedianOf(wall);
    state.counters["floor_ms"] = Figures::MedianOf(floors);
    state.counters["vs_floor"] = Figures::MedianOf(wall) / Figures::MedianOf(floors);
}
BENCHMARK(BM_SteadyPlayDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

void BM_SteadyPlayHeadless(benchmark::State& state) {
    Game game;
    game.Render().SetDrawCondition([] { return false; });
    game.Runner->RunFor(kWarmUp);
    std::vector<double> cpu;
    cpu.reserve(kFrames);
    long allocations = 0;
    for (auto _ : state) {
        FrameSample sample = Frame(game, false);
        cpu.push_back(sample.CpuMs);
        allocations += sample.Allocations;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = Figures::MedianOf(cpu);
}
BENCHMARK(BM_SteadyPlayHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

// The five worst frames, for whoever looks into them.
void PrintWorst(const std::vector<double>& cpu, const std::vector<double>& at) {
    std::vector<size_t> order(cpu.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    size_t shown = std::min<size_t>(5, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<long>(shown), order.end(),
                      [&](size_t a, size_t b) { return cpu[a] > cpu[b]; });
    std::printf("worst frames:");
    for (size_t i = 0; i < shown; ++i) std::printf(" %.2f ms at %.2f s;", cpu[order[i]], at[order[i]]);
    std::printf("\n");
}

// The whole first level, every frame drawn: from the go button (the frames behind the goal popup are
// the level's loading, in which it warms up) to the frame before the win popup. Steady play, for the
// allocations, runs from the ball's landing to the picture's completion, every segment handover included.
void BM_LevelDrawn(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        std::vector<double> cpu, at;
        cpu.reserve(20000), at.reserve(20000);
        double startedAt = -1;
        long allocations = 0;
        int steadyFrames = 0, handovers = 0, segment = 0;
        bool goShown = false, going = false;
        game.Runner->Step();  // the level loads, its picture with it
        auto* manager = game.Find<Pomrel::Game::GameManager>();
        auto* picture = game.Find<PaintableManager>();
        if (!manager || !picture) {
            state.SkipWithError("the game scene has no game manager or no picture");
            return;
        }
        while (game.Seconds() < 180) {
            bool wasComplete = picture->PaintedSegmentsCount() == picture->PaintablesCount();
            FrameSample sample = Frame(game, false);
            if (manager->State() == Pomrel::Game::GameState::FINISHED) break;  // the win popup opened
            tb::GameObject* go = game.World().GetScene().Find("GoButton");
            bool shown = go && go->ActiveInHierarchy();
            goShown = goShown || shown;
            going = going || (goShown && !shown);
            if (!going) continue;
            cpu.push_back(sample.CpuMs);
            at.push_back(game.Seconds());
            if (startedAt < 0 && manager->State() == Pomrel::Game::GameState::PLAYING) startedAt = game.Seconds();
            if (startedAt >= 0 && game.Seconds() >= startedAt + kLanded && !wasComplete) {
                allocations += sample.Allocations;
                ++steadyFrames;
                handovers += picture->CurrentPaintableID() != segment;
                segment = picture->CurrentPaintableID();
            }
        }
        if (cpu.empty()) {
            state.SkipWithError("the built-in player never pressed the go button");
            return;
        }
        state.counters["frames"] = static_cast<double>(cpu.size());
        state.counters["cpu_ms"] = Figures::MedianOf(cpu);
        PrintWorst(cpu, at);
        size_t worst = static_cast<size_t>(std::max_element(cpu.begin(), cpu.end()) - cpu.begin());
        state.counters["worst_ms"] = cpu[worst];
        state.counters["worst_at_s"] = at[worst];
        state.counters["steady_frames"] = steadyFrames;
        state.counters["handovers"] = handovers;
        state.counters["allocs/frame"] = steadyFrames ? static_cast<double>(allocations) / steadyFrames : 0;
    }
}
BENCHMARK(BM_LevelDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(1);

void PrintFigures(const Figures& figures) {
    const std::string what = "the first level's first segment painted by the built-in player, 540x960, every frame drawn";
    const std::string level =
        "the first level played by the built-in player, from the go button to the win popup, 540x960, every frame drawn";
    double headless = figures.CounterMedian("BM_SteadyPlayHeadless", "cpu_ms");
    double median = figures.CounterMedian("BM_LevelDrawn", "cpu_ms");
    Figures::PrintFigure("frame_vs_floor", figures.CounterMedian("BM_SteadyPlayDrawn", "vs_floor"), "x", "<= 3",
                         "median wall time of a drawn game frame until the GPU is done / of a floor frame (clear and "
                         "one textured quad, same size and multisampling) drawn after each, " + what + " (game " +
                             std::to_string(figures.CounterMedian("BM_SteadyPlayDrawn", "wall_ms")) + " ms, floor " +
                             std::to_string(figures.CounterMedian("BM_SteadyPlayDrawn", "floor_ms")) + " ms)");
    Figures::PrintFigure("frame_cpu_ms", figures.CounterMedian("BM_SteadyPlayDrawn", "cpu_ms"), "ms", "<= 1",
                         "median main-thread CPU time per frame, " + what + " (headless, undrawn: " +
                             std::to_string(headless) + " ms)");
    Figures::PrintFigure("worst_frame_ms", figures.CounterMedian("BM_LevelDrawn", "worst_ms"), "ms",
                         "<= 2 x the median frame (" + std::to_string(2 * median) + " ms of the same frames)",
                         "the worst main-thread CPU time of a frame, " + level + ", at " +
                             std::to_string(figures.CounterMedian("BM_LevelDrawn", "worst_at_s")) + " s of game time");
    Figures::PrintFigure("allocs_per_frame", figures.CounterMedian("BM_LevelDrawn", "allocs/frame"), "allocations", "0",
                         "operator new calls per frame, " + level + ", counted from the ball's landing to the picture's "
                         "completion, " + std::to_string(int(figures.CounterMedian("BM_LevelDrawn", "handovers"))) +
                             " segment handovers included");
}

}  // namespace

int main(int argc, char** argv) { return tb::bench::Figures::Main(argc, argv, PrintFigures); }
