/*
 * Measures what a frame of the particle system costs at a steady population: simulation plus quad
 * building with alpha or additive blending, and simulation alone with collisions. Each benchmark
 * fills a fresh world through Stream, runs 120 untimed frames, then times single frames and takes
 * the allocation counter's difference around that loop. The registered arguments arrive through
 * state.range(0) and set the emission rate.
 */
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/AllocationCounter.h"

namespace tb::particles {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A steady stream of about `count` live particles with every over-lifetime setting in use.
ParticleSystem& Stream(GameObject& object, int count) {
    auto& system = object.AddComponent<ParticleSystem>();
    system.Main().StartLifetime = 1;
    system.Main().StartSpeed = {1, 3};
    system.Main().StartSize = {0.2f, 0.4f};
    system.Main().StartRotation = {0, 360};
    system.Main().StartColor = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1)};
    system.Main().GravityModifier = 1;
    // Twice the target, so the cap does not cut the stream: 1000 wanted leaves room for 2000.
    system.Main().MaxParticles = count * 2;
    system.Shape().Angle = 180;
    system.OverLifetime().Color.Keys = {{0, glm::vec4(1)}, {0.7f, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
    system.OverLifetime().Size.Keys = {{0, 0.5f}, {1, 1.5f}};
    system.OverLifetime().AngularVelocity = {-90, 90};
    system.OverLifetime().Drag = 1;
    // The live count settles at rate times lifetime: 1000 a second, each living 1 second, gives
    // about 1000. A longer StartLifetime raises the count and the warm-up needed.
    system.Emission().RateOverTime = static_cast<float>(count);
    return system;
}

// One frame of simulation and the quads for one camera; the blend mode decides the back-to-front sort.
void SimulateAndBuild(benchmark::State& state, render::BlendMode blend) {
    World world;
    GameObject& object = world.GetScene().CreateObject("Stream");
    ParticleSystem& system = Stream(object, static_cast<int>(state.range(0)));
    auto& renderer = object.AddComponent<ParticleSystemRenderer>();
    renderer.Settings.Blend = blend;
    render::QuadView view{{0, 2, -8}};
    for (int i = 0; i < 120; ++i) world.Frame(kFrame);  // a full lifetime: the count is steady
    // Read after the warm-up, so allocations made while the stream fills stay out of the figure.
    long before = test::AllocationCounter::Count();
    for (auto _ : state) {
        world.Frame(kFrame);
        // Keeps the compiler from dropping the quad building as unused work.
        benchmark::DoNotOptimize(renderer.BuildQuads(view).Vertices.data());
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(test::AllocationCounter::Count() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["particles"] = system.ParticleCount();
    // Frames times the count after the last one: 600 frames with 1000 particles make 600000 items.
    state.SetItemsProcessed(state.iterations() * system.ParticleCount());
}

void BM_AlphaParticles(benchmark::State& state) { SimulateAndBuild(state, render::BlendMode::Alpha); }
void BM_AdditiveParticles(benchmark::State& state) { SimulateAndBuild(state, render::BlendMode::Additive); }
BENCHMARK(BM_AlphaParticles)->Arg(1000)->Arg(5000);
BENCHMARK(BM_AdditiveParticles)->Arg(1000)->Arg(5000);

// The same stream falling onto a floor of 16 box colliders, every particle's move cast each frame;
// a third of them are over the floor and bounce on it.
void BM_CollidingParticles(benchmark::State& state) {
    World world;
    for (int i = 0; i < 16; ++i) {
        GameObject& box = world.GetScene().CreateObject("Floor");
        // Integer division gives the row: box 6 lands at x = 2 - 1.5 = 0.5 and z = 1 - 1.5 = -0.5.
        box.GetTransform().SetPosition({float(i % 4) - 1.5f, -1, float(i / 4) - 1.5f});
        box.AddComponent<physics::BoxCollider>(glm::vec3(1, 0.2f, 1));
    }
    GameObject& object = world.GetScene().CreateObject("Stream");
    ParticleSystem& system = Stream(object, static_cast<int>(state.range(0)));
    system.Collision().Enabled = true;
    system.Collision().Bounce = 0.5f;
    for (int i = 0; i < 120; ++i) world.Frame(kFrame);
    long before = test::AllocationCounter::Count();
    // This world has no particle renderer, so the time covers simulation without quads.
    for (auto _ : state) world.Frame(kFrame);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(test::AllocationCounter::Count() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["particles"] = system.ParticleCount();
    state.SetItemsProcessed(state.iterations() * system.ParticleCount());
}
BENCHMARK(BM_CollidingParticles)->Arg(256)->Arg(1000);

}  // namespace
}  // namespace tb::particles
