/*
 * Tests two feedback steps through the player that runs them: one restarts a particle effect, the
 * other plays a sound once. Each test adds its step to the fixture's player, points it at a
 * target, and then plays or stops the player and reads the target's state. Both also play a step
 * that has nothing to work on, which must pass quietly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CodeBase/Gameplay/Feedbacks/ParticlesFeedback.h"
#include "CodeBase/Gameplay/Feedbacks/SoundFeedback.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/ContentRoot.h"

namespace Pomrel::Gameplay::Feedbacks::test {
namespace {

// The null audio output lets sounds be started and counted without a sound device.
class BallFeedbackStepsTest : public testing::Test {
protected:
    tb::World world;
    tb::physics::PhysicsWorld& physics = tb::physics::PhysicsWorld::Of(world);
    tb::audio::AudioSystem& audio = world.AddSubsystem<tb::audio::AudioSystem>(tb::audio::AudioOutput::Null);
    tb::app::HeadlessRunner runner{world, 0.02f};
    tb::GameObject& ball = world.GetScene().CreateObject("Ball");
    tb::feedback::FeedbackPlayer& player = ball.AddComponent<tb::feedback::FeedbackPlayer>();
};

TEST_F(BallFeedbackStepsTest, TheParticleStepPlaysItsEffectAfreshAndStopsItsEmission) {
    auto& poof = world.GetScene().CreateObject("Poof").AddComponent<tb::particles::ParticleSystem>();
    poof.Main().PlayOnAwake = false;
    poof.Main().Looping = false;
    // One burst of 10 particles at time 0, so the first frame after a play already shows the full
    // count.
    poof.Emission().Bursts = {{0, 10}};
    auto& step = player.AddFeedback<ParticlesFeedback>();
    step.BoundParticleSystem = &poof;
    step.Seconds = 0.4f;
    step.TimeMultiplier = 2;
    // 0.4 s times the multiplier of 2.
    EXPECT_FLOAT_EQ(player.TotalDuration(), 0.8f);

    poof.Emit(3);  // left from an earlier poof
    player.PlayFeedbacks();
    EXPECT_TRUE(poof.IsPlaying());
    // The 3 old particles are cleared by the play itself; the burst waits for the next frame.
    EXPECT_EQ(poof.ParticleCount(), 0);
    runner.Run(1);
    EXPECT_EQ(poof.ParticleCount(), 10) << "its burst, from the start";
    player.StopFeedbacks();
    EXPECT_FALSE(poof.IsPlaying());
    EXPECT_EQ(poof.ParticleCount(), 10) << "the live ones play out";

    // The step still has its binding to the destroyed system, so both the play and the stop must
    // notice that it is gone.
    world.GetScene().Destroy(poof.GetGameObject());
    runner.Run(1);
    player.PlayFeedbacks();  // nothing left to play
    player.StopFeedbacks();
}

TEST_F(BallFeedbackStepsTest, TheSoundStepPlaysItsClipOnceAndLastsAsLongAsIt) {
    // Owned by this test body, while the source lives in the fixture's world and is torn down
    // later. That is why the source is disabled at the end.
    auto clip = tb::audio::AudioClip::Load(tb::ContentRoot(TINTBALL_CONTENT_DIR), std::filesystem::path(TINTBALL_CONTENT_DIR) / "sounds" / "ball-explosion.ogg");
    auto& source = ball.AddComponent<tb::audio::AudioSource>();
    auto& step = player.AddFeedback<SoundFeedback>();
    EXPECT_EQ(step.Duration(), 0) << "no clip";
    player.PlayFeedbacks();
    EXPECT_EQ(source.OneShotsPlaying(), 0);

    step.Source = &source;
    step.Sfx = clip.get();
    EXPECT_FLOAT_EQ(step.Duration(), clip->Length());
    player.PlayFeedbacks();
    EXPECT_EQ(source.OneShotsPlaying(), 1);
    source.SetEnabled(false);  // lets go of the clip before it goes
}

}  // namespace
}  // namespace Pomrel::Gameplay::Feedbacks::test
