#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/EngineStats.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/task/Task.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/services/TempFolder.h"

namespace tb::app {
namespace {

task::Task<> WaitASecond() { co_await task::Delay(1); }

// Each count goes up with what it counts and back down once that is gone: a count that only ever read
// zero, or that missed what goes, would pass a soak that should fail.
TEST(EngineStatsTest, EachCountFollowsWhatItCounts) {
    test::TempFolder temp;
    EngineOptions options;
    options.FrameSize = {64, 64};
    options.ContentFolder = TINTBALL_CONTENT_DIR;
    options.DataFolder = temp / "data";
    Engine engine(options);
    World& world = engine.GetWorld();
    HeadlessRunner runner(world);
    // One frame runs before the baseline, so whatever that frame creates is not mistaken later for
    // something the test added.
    runner.Step();
    EngineStats empty = EngineStats::Gather(world);
    EXPECT_GT(empty.GlObjects, 0u) << "the frame, the drawer and the quad stream";
    EXPECT_GT(empty.ResidentBytes, 0u);

    auto texture = std::make_unique<render::Texture2D>(4, 4);
    task::Task<> waiting = WaitASecond();
    // The tween's lambdas hold a reference to this local, so it must outlive the tween.
    float value = 0;
    tween::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f);
    GameObject& object = world.GetScene().CreateObject("Emitter");
    // Five particles at once, so that a count of emitters would not pass for a count of particles.
    object.AddComponent<particles::ParticleSystem>().Emit(5);
    EngineStats busy = EngineStats::Gather(world);
    EXPECT_EQ(busy.GlObjects, empty.GlObjects + 1);
    EXPECT_EQ(busy.Tasks, empty.Tasks + 1);
    EXPECT_EQ(busy.Tweens, empty.Tweens + 1);
    EXPECT_EQ(busy.Particles, empty.Particles + 5);
    EXPECT_EQ(busy.SceneObjects, empty.SceneObjects + 1);

    texture.reset();
    world.GetScene().Destroy(object);
    // 1.1 seconds outlasts both the one-second task and the half-second tween, so each ends by
    // itself.
    runner.RunFor(1.1);
    EngineStats after = EngineStats::Gather(world);
    EXPECT_EQ(after.GlObjects, empty.GlObjects);
    EXPECT_EQ(after.Tasks, empty.Tasks);
    EXPECT_EQ(after.Tweens, empty.Tweens);
    EXPECT_EQ(after.Particles, empty.Particles);
    EXPECT_EQ(after.SceneObjects, empty.SceneObjects);
}

// Allocations held show at once, by the byte, and go again when freed; resident memory could not tell.
TEST(EngineStatsHeapTest, HeapBytesRiseWithWhatIsHeldAndFallWhenItIsFreed) {
    World world;
    std::size_t before = EngineStats::Gather(world).HeapBytes;
    std::vector<std::unique_ptr<char[]>> held;
    for (int i = 0; i < 1000; ++i) held.push_back(std::make_unique<char[]>(100));
    std::size_t holding = EngineStats::Gather(world).HeapBytes;
    EXPECT_GE(holding, before + 100 * 1000);
    EXPECT_LE(holding, before + 200 * 1000);
    held.clear();
    held.shrink_to_fit();
    // The allocator's per-thread cache keeps a few freed blocks counted as in use.
    EXPECT_LE(EngineStats::Gather(world).HeapBytes, before + 4096);
}

}  // namespace
}  // namespace tb::app
