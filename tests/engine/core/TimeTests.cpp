/*
 * Checks how scaled time drives fixed steps and how one overlong frame is cut to the maximum.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"

namespace tb {
namespace {

struct StepCounter : Component {
    int Steps = 0;
    float SeenDelta = 0;
    void FixedUpdate() override {
        ++Steps;
        // Read inside FixedUpdate, this is the fixed step of 0.02 s, not the frame's 1/60 s.
        SeenDelta = World::Current().GetTime().DeltaTime();
    }
};

TEST(Time, FixedStepsFollowScaledTime) {
    World world;
    auto& counter = world.GetScene().CreateObject("A").AddComponent<StepCounter>();
    app::HeadlessRunner runner(world, 1.0f / 60.0f);
    runner.Run(60);
    EXPECT_EQ(counter.Steps, 50);  // one second of 0.02 s steps
    EXPECT_FLOAT_EQ(counter.SeenDelta, 0.02f);

    // At scale 0 another 60 frames add no steps, while unscaled time goes on to 2 s.
    world.GetTime().SetTimeScale(0);
    runner.Run(60);
    EXPECT_EQ(counter.Steps, 50);
    EXPECT_FLOAT_EQ(world.GetTime().DeltaTime(), 0.0f);
    EXPECT_NEAR(world.GetTime().UnscaledTime(), 2.0, 1e-4);

    world.GetTime().SetTimeScale(2);
    // 30 frames of 1/60 s at scale 2 make one scaled second: 50 more steps.
    runner.Run(30);
    EXPECT_EQ(counter.Steps, 100);
}

TEST(Time, ALongHitchCountsAsTheMaximumFrame) {
    World world;
    world.GetTime().SetMaximumDeltaTime(0.1f);
    world.Frame(5.0f);
    EXPECT_FLOAT_EQ(world.GetTime().DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(world.GetTime().UnscaledDeltaTime(), 5.0f);
    EXPECT_EQ(world.GetTime().FrameCount(), 1);
}

}  // namespace
}  // namespace tb
