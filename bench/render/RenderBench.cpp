// The paint pipeline's hot paths beside the plain GPU work they are made of, so that a reader can judge
// them: a stroke against one full-texture copy and one full-texture shader pass, a fill measurement
// against one synchronous read of a 512 x 512 RGBA8 texture. Ratios are printed after the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AssetPacks/InkSystem/Scripts/PaintManager.h"
#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "AssetPacks/TexturePainter/TexturePainter/Scripts/TexturePainter.h"
#include "tests/support/AllocationCounter.h"
#include "engine/core/MeshShapes.h"
#include "engine/core/Transform.h"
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

// A 4 x 4 board of cells x cells quads whose texture coordinates cover most of texture space.
std::shared_ptr<Mesh> Board(int cells) { return MeshShapes::Plane(4, cells, glm::vec2(0.05f), glm::vec2(0.95f)); }

Paintable& AddSegment(World& world) {
    auto& object = world.GetScene().CreateObject("segment");
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(Board(40));  // 3,200 triangles
    renderer.SetSharedMaterial(std::make_shared<Material>(Shader::Find("segment")));
    Paintable& segment = object.AddComponent<Paintable>();
    segment.color = {1, 0.5f, 0.1f, 1};
    segment.Init();
    return segment;
}

void ReportAllocations(benchmark::State& state, const char* name, long before) {
    state.counters[name] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - before) /
                                              static_cast<double>(state.iterations()));
}

// The ball's stroke: one mesh draw into the mask and two full-texture passes, waited for.
void BM_Stroke(benchmark::State& state) {
    Gpu gpu;
    Paintable& segment = AddSegment(gpu.Scene);
    PaintManager& manager = PaintManager::instance();
    auto stroke = [&](int i) {
        manager.paint(segment, {-1.5f + (i % 60) * 0.05f, 0, 0.3f}, 0.4f, 0.5f, 1, segment.color);
        gpu.Device().Finish();
    };
    stroke(0);  // lists and caches have grown
    long before = AllocationCounter::Count();
    int i = 0;
    for (auto _ : state) stroke(++i);
    ReportAllocations(state, "allocs/stroke", before);
}
BENCHMARK(BM_Stroke)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The fill poll: one synchronous read of the mask and a count of its painted texels.
void BM_FillMeasurement(benchmark::State& state) {
    Gpu gpu;
    Paintable& segment = AddSegment(gpu.Scene);
    PaintManager& manager = PaintManager::instance();
    manager.paint(segment, {0, 0, 0}, 1.2f, 0.5f, 1, segment.color);
    float percent = manager.GetTextureFillPercentage(segment);
    long before = AllocationCounter::Count();
    for (auto _ : state) percent = manager.GetTextureFillPercentage(segment);
    ReportAllocations(state, "allocs/measurement", before);
    benchmark::DoNotOptimize(percent);
}
BENCHMARK(BM_FillMeasurement)->Unit(benchmark::kMicrosecond)->UseRealTime();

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

// Keeps each run's time per iteration for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                _microseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\nRatios (time per operation over its baseline):\n");
        Ratio("stroke", "BM_Stroke", "full-texture copy 512", "BM_BaselineCopy512");
        Ratio("stroke", "BM_Stroke", "full-texture pass 512", "BM_BaselinePass512");
        Ratio("fill measurement", "BM_FillMeasurement", "read 512 RGBA8", "BM_BaselineRead512");
        Ratio("texture-painter stamp", "BM_TexturePainterStamp", "float copy 1024",
              "BM_BaselineCopy1024Float");
        Ratio("texture-painter count", "BM_TexturePainterCount", "read 512 RGBA8", "BM_BaselineRead512");
    }

private:
    void Ratio(const char* what, const std::string& run, const char* baseline,
               const std::string& base) const {
        auto a = _microseconds.find(run), b = _microseconds.find(base);
        if (a == _microseconds.end() || b == _microseconds.end() || b->second <= 0) return;
        std::printf("  %-22s %8.1f us = %5.2f x %-22s (%.1f us)\n", what, a->second, a->second / b->second,
                    baseline, b->second);
    }

    std::map<std::string, double> _microseconds;
};

}  // namespace
}  // namespace tb::render::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    tb::render::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
