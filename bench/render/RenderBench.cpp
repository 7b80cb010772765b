// The paint pipeline's hot paths beside the plain GPU work they are made of, so that a reader can judge
// them: a ball's stroke on a segment of the board, redrawing everything and only what it reaches; a
// fill measurement after a second of such strokes against one synchronous read of the whole mask after
// a second of the same strokes; the texture painter's stamp and count. After the run it prints ratios of medians and the
// figures as JSON lines (see tools/bench).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AssetPacks/InkSystem/Scripts/PaintManager.h"
#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "AssetPacks/TexturePainter/TexturePainter/Scripts/TexturePainter.h"
#include "Scene/BallBuilder.h"
#include "Scene/BoardBuilder.h"
#include "bench/support/Figures.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/GltfModel.h"
#include "engine/core/World.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "tests/support/AllocationCounter.h"

namespace tb::render::bench {
namespace {

using tb::test::AllocationCounter;

// A world with a headless device; one at a time, as devices are.
struct Gpu {
    tb::World Scene;
    RenderSystem& Render = Scene.AddSubsystem<RenderSystem>(
        Scene, GraphicsDevice::CreateHeadless({64, 64}, std::string(TINTBALL_CONTENT_DIR) + "/shaders"));
    GraphicsDevice& Device() { return Render.Device(); }
};

// The middle band of the three-band test picture: it spans the board, as a wide segment does.
constexpr const char* kLevelFile = "levels/test/bands.gltf";
constexpr const char* kSegmentNode = "Middle";
constexpr float kHalfWidth = Pomrel::Scene::BoardBuilder::HalfWidth;
// The ball's stroke: its radius, and its spacing at full speed (3 units a second, 50 strokes).
constexpr float kStrokeRadius = Pomrel::Scene::BallBuilder::PaintSize / 1.5f;
constexpr float kStrokeSpacing = 0.06f;

Paintable& AddSegment(World& world) {
    auto& object = world.GetScene().CreateObject("segment");
    auto& renderer = object.AddComponent<MeshRenderer>();
    ContentRoot content(TINTBALL_CONTENT_DIR);
    GltfModel model = GltfModel::Load(std::filesystem::path(TINTBALL_CONTENT_DIR) / kLevelFile, content);
    renderer.SetMesh(model.FindNode(kSegmentNode)->Mesh);
    renderer.SetSharedMaterial(std::make_shared<Material>(Shader::Find("segment")));
    Paintable& segment = object.AddComponent<Paintable>();
    segment.color = {1, 0.5f, 0.1f, 1};
    segment.Init();
    return segment;
}

// The i-th stroke of a ball going to and fro along the middle of the band.
glm::vec3 StrokeAt(int i) {
    const float reach = kHalfWidth - Pomrel::Scene::BallBuilder::Radius;
    float along = std::fmod(i * kStrokeSpacing, 4 * reach);
    float x = along < 2 * reach ? -reach + along : 3 * reach - along;
    return {x, 0, 0};
}

void ReportAllocations(benchmark::State& state, const char* name, long before) {
    state.counters[name] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - before) /
                                              static_cast<double>(state.iterations()));
}

// One stroke, waited for; `whole` redraws the whole segment as the pipeline does after a flood.
void Stroke(benchmark::State& state, bool whole) {
    Gpu gpu;
    Paintable& segment = AddSegment(gpu.Scene);
    PaintManager& manager = PaintManager::instance();
    int i = 0;
    auto stroke = [&] {
        segment.SetFullStrokeDue(whole);
        manager.paint(segment, StrokeAt(i++), kStrokeRadius, 0.5f, 1, segment.color);
        gpu.Device().Finish();
    };
    stroke();
    stroke();  // lists, caches and the triangle tree have grown
    long before = AllocationCounter::Count();
    for (auto _ : state) stroke();
    ReportAllocations(state, "allocs/stroke", before);
}
void BM_StrokeWhole(benchmark::State& state) { Stroke(state, true); }
void BM_StrokeTouched(benchmark::State& state) { Stroke(state, false); }
BENCHMARK(BM_StrokeWhole)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StrokeTouched)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The fill poll against its like-for-like baseline, side by side: a second of strokes (untimed, waited
// for), then the poll, which reads back the tiles the strokes changed and counts them; another second
// of strokes, then one synchronous read of the whole mask in the same state (just painted by the GPU),
// followed by an untimed poll so that every timed poll follows one second of strokes.
void BM_FillVsPaintedRead(benchmark::State& state) {
    Gpu gpu;
    Paintable& segment = AddSegment(gpu.Scene);
    PaintManager& manager = PaintManager::instance();
    manager.GetTextureFillPercentage(segment);
    Texture2D whole(512, 512);
    int i = 0;
    auto strokes = [&] {
        for (int k = 0; k < 50; ++k) manager.paint(segment, StrokeAt(i++), kStrokeRadius, 0.5f, 1, segment.color);
        gpu.Device().Finish();
    };
    std::vector<double> polls, reads;
    long allocations = 0;
    for (auto _ : state) {
        strokes();
        long before = AllocationCounter::Count();
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(manager.GetTextureFillPercentage(segment));
        polls.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        allocations += AllocationCounter::Count() - before;
        strokes();
        start = std::chrono::steady_clock::now();
        RenderTexture::SetActive(segment.GetMask());
        whole.ReadPixels(0, 0, 512, 512, 0, 0);
        RenderTexture::SetActive(nullptr);
        reads.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        manager.GetTextureFillPercentage(segment);
        state.SetIterationTime(polls.back() * 1e-6);
    }
    state.counters["allocs/measurement"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["poll_us"] = tb::bench::Figures::MedianOf(polls);
    state.counters["read_us"] = tb::bench::Figures::MedianOf(reads);
}
// Each timed measurement follows a second of untimed strokes: a fixed count keeps the run short.
BENCHMARK(BM_FillVsPaintedRead)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(40);

struct Painter {
    TexturePainter Kit;
    Painter() {
        Kit.paintShader = Shader::Find("texturePainterBrush");
        Kit.currentMaterial = std::make_shared<Material>(Shader::Find("lit"));
        Kit.histogramCreator.compute_shader = ComputeShader::Find("colorHistogram");
        Kit.Initialize({1, 0, 0, 1});
    }
};

// A texture-painter stamp: two full-texture passes over the 1024 x 1024 float splat map, waited for.
void BM_TexturePainterStamp(benchmark::State& state) {
    Gpu gpu;
    Painter painter;
    int i = 0;
    for (auto _ : state) {
        painter.Kit.Paint({(++i % 100) / 100.0f, 0.5f});
        gpu.Device().Finish();
    }
}
BENCHMARK(BM_TexturePainterStamp)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Its measurement: one compute dispatch over the splat map and a read of one counter.
void BM_TexturePainterCount(benchmark::State& state) {
    Gpu gpu;
    Painter painter;
    painter.Kit.Paint({0.5f, 0.5f});
    float percent = 0;
    for (auto _ : state) percent = painter.Kit.GetPercent({1, 0, 0, 1}, 1);
    benchmark::DoNotOptimize(percent);
}
BENCHMARK(BM_TexturePainterCount)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Baseline: a synchronous read of a 512 x 512 RGBA8 render texture into preallocated memory.
void BM_BaselineRead512(benchmark::State& state) {
    Gpu gpu;
    RenderTexture source(512, 512);
    Texture2D into(512, 512, TextureFormat::RGBA32);
    RenderTexture::SetActive(&source);
    for (auto _ : state) into.ReadPixels(0, 0, 512, 512, 0, 0);
    RenderTexture::SetActive(nullptr);
    benchmark::DoNotOptimize(into.GetRawTextureData().data());
}
BENCHMARK(BM_BaselineRead512)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Baseline: one full-texture copy between 512 x 512 RGBA8 render textures, waited for.
void BM_BaselineCopy512(benchmark::State& state) {
    Gpu gpu;
    RenderTexture source(512, 512), target(512, 512);
    for (auto _ : state) {
        Graphics::Blit(source, target);
        gpu.Device().Finish();
    }
}
BENCHMARK(BM_BaselineCopy512)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Baseline: one full-texture shader pass over a 512 x 512 RGBA8 texture (the plain copy shader run
// as a material), waited for: the unit a stroke's mesh draw and island extension are made of.
void BM_BaselinePass512(benchmark::State& state) {
    Gpu gpu;
    RenderTexture source(512, 512), target(512, 512);
    Material pass(Shader::Find("blit"));
    for (auto _ : state) {
        Graphics::Blit(source, target, &pass);
        gpu.Device().Finish();
    }
}
BENCHMARK(BM_BaselinePass512)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Baseline for the stamp: one full-texture copy of a 1024 x 1024 float texture, waited for.
void BM_BaselineCopy1024Float(benchmark::State& state) {
    Gpu gpu;
    RenderTexture source(1024, 1024, RenderTextureFormat::ARGBFloat);
    RenderTexture target(1024, 1024, RenderTextureFormat::ARGBFloat);
    for (auto _ : state) {
        Graphics::Blit(source, target);
        gpu.Device().Finish();
    }
}
BENCHMARK(BM_BaselineCopy1024Float)->Unit(benchmark::kMicrosecond)->UseRealTime();

std::string Threads() {
    const char* threads = std::getenv("LP_NUM_THREADS");
    return threads ? std::string(threads) + " threads" : "its default threads";
}

void PrintSummary(const tb::bench::Figures& figures) {
    figures.PrintRatio("stroke, touched only", "BM_StrokeTouched", "full-texture pass 512",
                       "BM_BaselinePass512");
    figures.PrintRatio("stroke, whole redraw", "BM_StrokeWhole", "full-texture pass 512",
                       "BM_BaselinePass512");
    figures.PrintRatio("fill measurement", "BM_FillVsPaintedRead", "read 512 RGBA8", "BM_BaselineRead512");
    figures.PrintRatio("texture-painter stamp", "BM_TexturePainterStamp", "float copy 1024",
                       "BM_BaselineCopy1024Float");
    figures.PrintRatio("texture-painter count", "BM_TexturePainterCount", "read 512 RGBA8",
                       "BM_BaselineRead512");
    figures.PrintFigure("stroke_speedup", figures.Ratio("BM_StrokeWhole", "BM_StrokeTouched"), "x",
                        ">= 10 at 2 threads",
                        "whole-redraw stroke / touched-only stroke, a ball's stroke on the board's middle "
                        "band, llvmpipe at " +
                            Threads());
    double poll = figures.CounterMedian("BM_FillVsPaintedRead", "poll_us");
    double read = figures.CounterMedian("BM_FillVsPaintedRead", "read_us");
    figures.PrintFigure("fill_vs_read", poll / read, "x", "<= 0.5",
                        "fill measurement after a second of strokes / synchronous read of the whole 512x512 "
                        "mask after a second of the same strokes, interleaved, medians of " +
                            std::to_string(poll) + " / " + std::to_string(read) + " us, llvmpipe at " + Threads());
}

}  // namespace
}  // namespace tb::render::bench

int main(int argc, char** argv) { return tb::bench::Figures::Main(argc, argv, tb::render::bench::PrintSummary); }
