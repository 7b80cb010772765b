#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/MeshShapes.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace tb;
using namespace tb::physics;

// A gently waved grid of cells × cells quads (two triangles each) over 40 × 40 units.
std::shared_ptr<Mesh> WavyGrid(int cells) {
    auto mesh = MeshShapes::Plane(40, cells);
    for (auto& p : mesh->Positions) p.y = 0.3f * std::sin((p.x / 40 + 0.5f) * 12) * std::cos((p.z / 40 + 0.5f) * 9);
    return mesh;
}

// One physics step of a ball rolling over a segment mesh, plus the paint probe's sphere cast.
void BM_BallStepAndPaintProbe(benchmark::State& state) {
    World world;
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    const int cells = static_cast<int>(state.range(0));
    world.GetScene().CreateObject("Segment").AddComponent<MeshCollider>(WavyGrid(cells));
    GameObject& ball = world.GetScene().CreateObject("Ball");
    ball.GetTransform().SetPosition({0, 1, 0});
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>();
    for (int i = 0; i < 100; ++i) physics.Step(0.02f);
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        body.SetVelocity({4 * std::cos(t), body.Velocity().y, 4 * std::sin(t)});
        physics.Step(0.02f);
        benchmark::DoNotOptimize(physics.SphereCast(body.Position(), 0.5f, {0, -1, 0}, 0.6f));
    }
    state.counters["triangles"] = 2.0 * cells * cells;
}
BENCHMARK(BM_BallStepAndPaintProbe)->Arg(40)->Arg(64);

// One physics step of a ball falling fast over a segment mesh: every step sweeps it for continuous
// collision, and the last one before it is lifted back up stops it on the mesh.
void BM_FastBallStep(benchmark::State& state) {
    World world;
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    world.GetScene().CreateObject("Segment").AddComponent<MeshCollider>(
        WavyGrid(static_cast<int>(state.range(0))));
    GameObject& ball = world.GetScene().CreateObject("Ball");
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>();
    for (auto _ : state) {
        if (body.Position().y < 1) ball.GetTransform().SetPosition({0, 12, 0});
        body.SetVelocity({3, -25, 1});
        physics.Step(0.02f);
    }
}
BENCHMARK(BM_FastBallStep)->Arg(64);

}  // namespace
