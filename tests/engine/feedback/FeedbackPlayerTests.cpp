/*
 * Plays feedback sequences in a headless world and checks when steps start, what they are given
 * and when the sequence ends. ProbeStep writes the hooks the player calls into a shared journal,
 * so the order of entries is the order of calls; RampStep runs a real routine to cover animation
 * over frames. A test adds steps, calls PlayFeedbacks and moves time on with Frames. Steps due at
 * once start inside PlayFeedbacks and later ones during the frames, so the checks before and after
 * a run differ on purpose.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/feedback/FeedbackCurve.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/task/StartRoutine.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Wait.h"

using testing::ElementsAre;

namespace tb::feedback {
namespace {

constexpr float kFrame = 0.02f;

// Writes what its player asks of it into a journal, with the game time of plays.
class ProbeStep : public FeedbackStep {
public:
    ProbeStep(std::vector<std::string>& journal, std::string name, float delay, float seconds)
        : _journal(journal), _seconds(seconds) {
        Label = std::move(name);
        Timing.InitialDelay = delay;
    }

    // Goes through the multiplier, so a TimeMultiplier of 2 makes 0.3 s count as 0.6 s in the
    // player's total.
    float Duration() const override { return ApplyTimeMultiplier(_seconds); }
    void SetDuration(float seconds) override { _seconds = seconds; }

    // Returned by HasRandomness, which decides whether the random intensity range applies.
    bool Random = false;
    std::vector<double> PlayTimes;
    glm::vec3 LastPosition{0};
    float LastIntensity = 0;
    bool LastForward = true;

protected:
    bool HasRandomness() const override { return Random; }
    void OnInitialize() override { Note("init"); }
    void OnPlay(glm::vec3 position, float intensity) override {
        Note("play");
        // Game time, not real time: it stands still at time scale 0, so a test on unscaled steps
        // can count the plays but not compare their times.
        PlayTimes.push_back(Owner()->GetScene().GetWorld().GetTime().GameTime());
        LastPosition = position;
        LastIntensity = ComputeIntensity(intensity);
        LastForward = PlaysForward();
    }
    void OnStop() override { Note("stop"); }
    void OnRestore() override { Note("restore"); }
    void OnDisabled() override { Note("disabled"); }

private:
    void Note(const std::string& what) { _journal.push_back(Label + " " + what); }

    std::vector<std::string>& _journal;
    float _seconds;
};

// Animates Value along a curve over its duration, one frame at a time, as real steps do.
class RampStep : public FeedbackStep {
public:
    float Seconds = 0.1f;
    FeedbackCurve Curve{{0, 0, 1, 1}, {1, 1, 1, 1}};
    // Starts at a value the default curve does not give, so that a 0 proves the animation has
    // written its first frame.
    float Value = -1;

    float Duration() const override { return ApplyTimeMultiplier(Seconds); }

protected:
    void OnPlay(glm::vec3, float intensity) override {
        // The routine runs up to its first NextFrame within this call, so Value and IsPlaying are
        // already set when PlayFeedbacks returns.
        task::StartRoutine(*Owner(), Animate(ComputeIntensity(intensity))).Forget();
    }

private:
    task::Task<> Animate(float scale) {
        SetPlaying(true);
        float journey = PlaysForward() ? 0 : Duration();
        // Both bounds are tested because one loop serves both directions: forward leaves above the
        // duration, backward below 0.
        while (journey >= 0 && journey <= Duration()) {
            Value = scale * Curve.Evaluate(journey / Duration());
            // DeltaTime follows the step's own TimeScale, which lets an unscaled ramp advance
            // while game time stands.
            journey += PlaysForward() ? DeltaTime() : -DeltaTime();
            co_await task::NextFrame();
        }
        // The frame steps rarely land exactly on the end, so the final value is set apart:
        // normalized time 1 forward, 0 backward.
        Value = scale * Curve.Evaluate(FinalNormalizedTime());
        SetPlaying(false);
    }
};

class FeedbackPlayerTest : public testing::Test {
protected:
    ProbeStep& Probe(std::string name, float delay, float seconds) {
        // Returns the step the player owns, so a test can still change its timing or intensity
        // before the first play.
        return player.AddFeedback<ProbeStep>(journal, std::move(name), delay, seconds);
    }
    double Now() { return world.GetTime().GameTime(); }
    void Frames(int count) { runner.Run(count); }

    std::vector<std::string> journal;  // outlives the steps, which write to it until the world goes
    World world;
    // The initializer adds the scheduler to the world, and must run after the world is built and
    // before a test plays anything.
    task::TaskScheduler& scheduler = world.AddSubsystem<task::TaskScheduler>(world);
    app::HeadlessRunner runner{world, kFrame};
    GameObject& object = world.GetScene().CreateObject("Ball");
    FeedbackPlayer& player = object.AddComponent<FeedbackPlayer>();
};

TEST_F(FeedbackPlayerTest, TotalDurationIsTheLatestEndAmongTheActiveSteps) {
    Probe("A", 0, 0.3f);
    // Only the duration is multiplied, not the delay; scaling both would give 1.0. C would end at
    // 3 but is inactive and does not count.
    Probe("B", 0.2f, 0.3f).TimeMultiplier = 2;  // ends at 0.2 + 0.6
    Probe("C", 2, 1).Active = false;
    EXPECT_FLOAT_EQ(player.TotalDuration(), 0.8f);
    EXPECT_FLOAT_EQ(player.Feedbacks()[1]->TotalDuration(), 0.8f);
    EXPECT_EQ(FeedbackPlayer().TotalDuration(), 0);
}

TEST_F(FeedbackPlayerTest, StepsStartAtTheirDelaysAndTheSequenceEndsAtItsTotalDuration) {
    ProbeStep& a = Probe("A", 0, 0.3f);
    ProbeStep& b = Probe("B", 0.2f, 0.6f);
    // An inactive step is still initialized, as "C init" below shows, but it is not played.
    Probe("C", 0.1f, 0).Active = false;
    double start = Now();
    player.PlayFeedbacks();
    EXPECT_THAT(journal, ElementsAre("A init", "B init", "C init", "A play"))
        << "steps join at the first play, and those due start in the call";
    // 9 frames are 0.18 s, just short of B's delay; the tenth reaches 0.2.
    Frames(9);
    EXPECT_TRUE(b.PlayTimes.empty());
    Frames(1);
    ASSERT_EQ(b.PlayTimes.size(), 1u);
    EXPECT_NEAR(b.PlayTimes[0] - start, 0.2, 1e-5);
    EXPECT_EQ(a.PlayTimes.size(), 1u);
    // 39 frames in all, 0.78 s of a total of 0.8, so the sequence ends on the next one.
    Frames(29);
    EXPECT_TRUE(player.IsPlaying());
    Frames(1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_THAT(journal, ElementsAre("A init", "B init", "C init", "A play", "B play"));
}

TEST_F(FeedbackPlayerTest, PlayingAgainStartsTheSequenceFromItsBeginning) {
    ProbeStep& a = Probe("A", 0, 0.1f);
    ProbeStep& b = Probe("B", 0.2f, 0);
    double start = Now();
    player.PlayFeedbacks();
    Frames(5);
    // Comes at 0.1 s, before B was due. The first run is dropped, so B plays once, at 0.1 + 0.2 =
    // 0.3.
    player.PlayFeedbacks();
    Frames(20);
    EXPECT_EQ(a.PlayTimes.size(), 2u);
    ASSERT_EQ(b.PlayTimes.size(), 1u);
    EXPECT_NEAR(b.PlayTimes[0] - start, 0.3, 1e-5);
}

TEST_F(FeedbackPlayerTest, ABackwardPlayMirrorsTheSequenceAndItsSteps) {
    ProbeStep& a = Probe("A", 0, 0.3f);
    ProbeStep& b = Probe("B", 0.2f, 0.6f);
    RampStep& ramp = player.AddFeedback<RampStep>();
    // Mirrored, a step starts at the total minus its forward end. With a total of 0.8, B starts at
    // 0, A at 0.8 - 0.3 = 0.5 and the ramp at 0.8 - 0.1 = 0.7.
    player.SetDirection(FeedbackDirection::Backward);
    double start = Now();
    player.PlayFeedbacks();
    ASSERT_EQ(b.PlayTimes.size(), 1u) << "the step that ends last starts first";
    EXPECT_FALSE(b.LastForward);
    // 0.72 s: the ramp is one frame into its way down from 1.
    Frames(36);  // the ramp (0.1 s) started at 0.7
    EXPECT_GT(ramp.Value, 0.1f);
    Frames(10);
    ASSERT_EQ(a.PlayTimes.size(), 1u);
    EXPECT_NEAR(a.PlayTimes[0] - start, 0.5, 1e-5);
    EXPECT_EQ(ramp.Value, 0) << "a backward animation ends at normalized time 0";
}

TEST_F(FeedbackPlayerTest, StoppingEndsTheSequenceAndTellsEveryActiveStep) {
    ProbeStep& late = Probe("Late", 0.2f, 0);
    Probe("A", 0, 0.1f);
    Probe("Off", 0, 0).Active = false;
    player.PlayFeedbacks();
    Frames(2);
    journal.clear();
    // Late has not started yet and is told to stop all the same; the 20 frames after this pass its
    // delay of 0.2 s to show that it was really dropped.
    player.StopFeedbacks();
    EXPECT_FALSE(player.IsPlaying());
    Frames(20);
    EXPECT_TRUE(late.PlayTimes.empty());
    player.RestoreInitialValues();
    EXPECT_THAT(journal, ElementsAre("Late stop", "A stop", "Late restore", "A restore"));
}

TEST_F(FeedbackPlayerTest, IntensityAndPositionReachTheSteps) {
    ProbeStep& plain = Probe("Plain", 0, 0);
    plain.IntensityMultiplier = 2;
    ProbeStep& random = Probe("Random", 0, 0);
    random.Random = true;
    random.RandomIntensityMin = 2;
    random.RandomIntensityMax = 3;
    ProbeStep& fixed = Probe("Fixed", 0, 0);
    fixed.RandomIntensityMin = 5;  // no randomness: the range is not used
    // Plain gets 0.5 * 2 = 1, and Random 0.5 times a factor from 2 to 3, so between 1 and 1.5.
    player.PlayFeedbacks({1, 2, 3}, 0.5f);
    EXPECT_EQ(plain.LastPosition, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(plain.LastIntensity, 1);
    EXPECT_GE(random.LastIntensity, 1);
    EXPECT_LE(random.LastIntensity, 1.5f);
    EXPECT_FLOAT_EQ(fixed.LastIntensity, 0.5f);
    object.GetTransform().SetPosition({4, 5, 6});
    // Without arguments the position is the object's own and the intensity is 1, hence 1 * 2 = 2.
    player.PlayFeedbacks();
    EXPECT_EQ(plain.LastPosition, glm::vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(plain.LastIntensity, 2);
}

TEST_F(FeedbackPlayerTest, StepsOnRealTimeRunWhileGameTimeStands) {
    ProbeStep& scaled = Probe("Scaled", 0.1f, 0);
    ProbeStep& unscaled = Probe("Unscaled", 0.1f, 0);
    unscaled.Timing.TimeScale = FeedbackTimeScale::Unscaled;
    RampStep& ramp = player.AddFeedback<RampStep>();
    ramp.Timing.TimeScale = FeedbackTimeScale::Unscaled;
    // From here game time stands, while 10 frames still give the unscaled steps 0.2 s, enough for
    // the delay and for the ramp.
    world.GetTime().SetTimeScale(0);
    player.PlayFeedbacks();
    Frames(10);
    EXPECT_TRUE(scaled.PlayTimes.empty());
    EXPECT_EQ(unscaled.PlayTimes.size(), 1u);
    EXPECT_EQ(ramp.Value, 1);
    EXPECT_TRUE(player.IsPlaying()) << "the scaled step is still to come";
}

TEST_F(FeedbackPlayerTest, AStepAnimatesFrameByFrameOverItsDuration) {
    RampStep& ramp = player.AddFeedback<RampStep>();
    Frames(1);  // played from within a frame, as game code does
    player.PlayFeedbacks({0, 0, 0}, 2);
    EXPECT_EQ(ramp.Value, 0);
    EXPECT_TRUE(ramp.IsPlaying());
    std::vector<float> values;
    // Each frame adds 0.02 / 0.1 of the curve, times intensity 2, so 0.4. The sixth sees the exact
    // end value, with the step no longer playing.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        values.push_back(ramp.Value);
    }
    EXPECT_THAT(values, ElementsAre(testing::FloatNear(0.4f, 1e-5f), testing::FloatNear(0.8f, 1e-5f),
                                    testing::FloatNear(1.2f, 1e-5f), testing::FloatNear(1.6f, 1e-5f),
                                    testing::FloatNear(2.0f, 1e-5f), 2.0f));
    EXPECT_FALSE(ramp.IsPlaying());
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(FeedbackPlayerTest, StepsJoinOnceBeforeTheFirstFrameAndLateOnesAtOnce) {
    Probe("A", 0, 0);
    Frames(1);
    Probe("B", 0, 0);
    player.PlayFeedbacks();
    // A second play starts both steps again but does not initialize them again.
    player.PlayFeedbacks();
    EXPECT_THAT(journal, ElementsAre("A init", "B init", "A play", "B play", "A play", "B play"));
    EXPECT_EQ(player.Feedbacks()[1]->Owner(), &player);
}

TEST_F(FeedbackPlayerTest, DisablingThePlayerDropsTheSequence) {
    ProbeStep& late = Probe("Late", 0.1f, 0);
    player.PlayFeedbacks();
    journal.clear();
    // Steps hear of this through OnDisabled and not OnStop, and enabling the player again does not
    // resume the sequence.
    player.SetEnabled(false);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_THAT(journal, ElementsAre("Late disabled"));
    player.SetEnabled(true);
    Frames(10);
    EXPECT_TRUE(late.PlayTimes.empty());
}

}  // namespace
}  // namespace tb::feedback
