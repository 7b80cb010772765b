/*
 * Follows the scale step's effect on the ball material's "_ValueSize", frame by frame. A play
 * writes its first value at once; after that each frame evaluates the curve, remaps it and writes
 * the result, until the run ends on a value that depends on the mode. The tests start the step
 * through its player, sample the size after each frame and compare first value, extreme and last
 * value. Others cover overlapping plays, backward runs, stopping and restoring, and targets or
 * players destroyed during a run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CodeBase/Gameplay/Feedbacks/ShaderScaleFeedback.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/MeshShapes.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/task/TaskScheduler.h"
#include "tests/engine/render/GpuFixture.h"

namespace Pomrel::Gameplay::Feedbacks::test {
namespace {

using Mode = ShaderScaleFeedback::Modes;
// A run of 0.2 s takes ten of these frames, so the 12 frames that many tests run leave a little to
// spare.
constexpr float kFrame = 0.02f;

// The ball's renderer with its "_ValueSize" at 1.05 and a feedback player holding one scale step that
// targets it; frames of 0.02 s.
class ShaderScaleFeedbackTest : public tb::render::test::GpuFixture {
protected:
    // The step is bound to its target here, in the body, once the renderer and the step below both
    // exist.
    ShaderScaleFeedbackTest() {
        auto material = std::make_shared<tb::render::Material>(tb::render::Shader::Find("ball"));
        material->SetFloat("_ValueSize", 1.05f);
        renderer.SetMesh(tb::MeshShapes::Sphere(0.5f, 8, 4));
        renderer.SetSharedMaterial(material);
        step.AnimateScaleTarget = &renderer;
    }

    float Size() { return renderer.GetMaterial().GetFloat(tb::render::PropertyToID("_ValueSize")); }
    // The size after each of `count` frames.
    std::vector<float> Sizes(int count) {
        // The value written by the play itself is not in the list, because sampling starts after
        // the first frame. Tests read that one with Size() beforehand.
        std::vector<float> sizes;
        for (int i = 0; i < count; ++i) {
            runner.Run(1);
            sizes.push_back(Size());
        }
        return sizes;
    }
    static float Peak(const std::vector<float>& sizes) { return *std::max_element(sizes.begin(), sizes.end()); }

    tb::task::TaskScheduler& scheduler = GetWorld().AddSubsystem<tb::task::TaskScheduler>(GetWorld());
    tb::app::HeadlessRunner runner{GetWorld(), kFrame};
    tb::GameObject& ball = GetWorld().GetScene().CreateObject("Ball");
    tb::render::MeshRenderer& renderer = ball.AddComponent<tb::render::MeshRenderer>();
    tb::feedback::FeedbackPlayer& player = ball.AddComponent<tb::feedback::FeedbackPlayer>();
    ShaderScaleFeedback& step = player.AddFeedback<ShaderScaleFeedback>();
};

TEST(ShaderScaleFeedbackCurve, TheDefaultCurvePeaksAtExactlyOneAndAHalfAtThreeTenths) {
    tb::feedback::FeedbackCurve curve = ShaderScaleFeedback::DefaultCurve();
    EXPECT_EQ(curve.Evaluate(0.3f), 1.5f);
    EXPECT_EQ(curve.Evaluate(0), 0);
    EXPECT_EQ(curve.Evaluate(1), 0);
    for (float t = 0; t <= 1; t += 0.01f) EXPECT_LE(curve.Evaluate(t), 1.5f) << t;
}

TEST_F(ShaderScaleFeedbackTest, EachModeRisesAndEndsWhereItShould) {
    struct Case {
        Mode Kind;
        float Intensity;
        float First, Peak, Last;
    };
    // Absolute: 1 -> 2.5 -> 1; twice the intensity doubles the remap ends; Additive sits on the start
    // value; ToDestination runs the start value towards 0.5 along the curve, remapped into 1..2 on the
    // way, and lands on 0.5 itself.
    for (Case c : {Case{Mode::Absolute, 1, 1, 2.5f, 1}, {Mode::Absolute, 2, 2, 5, 2},
                   {Mode::Additive, 1, 2.05f, 3.55f, 2.05f}, {Mode::ToDestination, 1, 2.05f, 2.05f, 0.5f}}) {
        SCOPED_TRACE(int(c.Kind) * 10 + int(c.Intensity));
        // The case before leaves its end value on the material, and Additive and ToDestination
        // start from what they find there.
        renderer.GetMaterial().SetFloat("_ValueSize", 1.05f);
        step.Mode = c.Kind;
        // With a remap into 1..2, the curve's peak of 1.5 gives 1 + 1.5 * 1 = 2.5 for Absolute. At
        // intensity 2 the range is 2..4 and the peak 2 + 1.5 * 2 = 5. Additive puts the same
        // values on top of 1.05.
        player.PlayFeedbacks(glm::vec3(0), c.Intensity);
        EXPECT_NEAR(Size(), c.First, 1e-5f) << "the first value is written in the play";
        EXPECT_TRUE(step.IsAnimating());
        std::vector<float> sizes = Sizes(12);
        EXPECT_NEAR(Peak(sizes), c.Peak, 1e-3f);
        // Compared exactly, since this is the value that stays on the material after the run.
        EXPECT_EQ(sizes.back(), c.Last);
        EXPECT_FALSE(step.IsAnimating());
        EXPECT_FALSE(step.IsPlaying());
    }
}

// The offset is added to the curve's output before the remap (into 1..3 here, so that before and after
// differ); without AnimateX the value stays; the Y and Z curves never shape it.
TEST_F(ShaderScaleFeedbackTest, TheOffsetShiftsTheCurveBeforeTheRemapAndOnlyTheXAxisCounts) {
    struct Case {
        const char* Name;
        Mode Kind;
        float Offset, RemapOne;
        bool AnimateX, OtherAxesSteep;
        float First, Peak, Last;
    };
    // For Absolute with offset the curve's 0 becomes 0.5 and its 1.5 becomes 2; remapped into 1..3
    // that is 1 + 0.5 * 2 = 2 and 1 + 2 * 2 = 5. Adding the offset after the remap would give 1.5
    // and 4.5 instead.
    const Case cases[] = {
        {"Absolute, offset", Mode::Absolute, 0.5f, 3, true, false, 2, 5, 2},
        {"Additive, offset", Mode::Additive, 0.5f, 3, true, false, 3.05f, 6.05f, 3.05f},
        // n = 1.05 + (0.5 - 1.05) * (curve + 0.5), remapped: 2.55 at the ends, landing on 0.5 itself.
        {"ToDestination, offset", Mode::ToDestination, 0.5f, 3, true, false, 2.55f, 2.55f, 0.5f},
        {"X not animated", Mode::Absolute, 0, 2, false, false, 1.05f, 1.05f, 1.05f},
        {"steep Y and Z curves", Mode::Absolute, 0, 2, true, true, 1, 2.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        renderer.GetMaterial().SetFloat("_ValueSize", 1.05f);
        step.Mode = c.Kind;
        step.Offset = c.Offset;
        step.RemapCurveOne = c.RemapOne;
        step.AnimateX = c.AnimateX;
        // Runs from 5 to 9, so a step that read Y or Z by mistake would write sizes far above the
        // expected 2.5.
        tb::feedback::FeedbackCurve steep{{0, 5}, {1, 9}};
        step.AnimateScaleTweenY = c.OtherAxesSteep ? steep : ShaderScaleFeedback::DefaultCurve();
        step.AnimateScaleTweenZ = step.AnimateScaleTweenY;
        player.PlayFeedbacks();
        EXPECT_NEAR(Size(), c.First, 1e-4f);
        std::vector<float> sizes = Sizes(12);
        EXPECT_NEAR(Peak(sizes), c.Peak, 1e-3f);
        EXPECT_NEAR(sizes.back(), c.Last, 1e-5f);
        EXPECT_FALSE(step.IsAnimating());
    }
}

TEST_F(ShaderScaleFeedbackTest, AbsoluteReachesItsPeakAtThreeTenthsOfTheRun) {
    runner.Run(1);  // so that the play's own frame counts 0.02 s
    player.PlayFeedbacks();
    std::vector<float> sizes = Sizes(12);
    // The third frame is at 3 * 0.02 = 0.06 s, three tenths of the run, where the curve peaks.
    EXPECT_NEAR(sizes[2], 2.5f, 1e-3f) << "0.06 s into 0.2 s";
    EXPECT_LT(sizes[1], 2.5f);
    EXPECT_LT(sizes[3], 2.5f);
}

TEST_F(ShaderScaleFeedbackTest, ToDestinationJumpsFromItsLastRemappedValueToTheRawDestination) {
    step.Mode = Mode::ToDestination;
    player.PlayFeedbacks();
    std::vector<float> sizes = Sizes(12);
    // An exact search works because the landing writes the raw destination. The remapped values
    // before it cannot be mistaken for it: at the curve's peak they get as low as 1 + (1.05 - 0.55
    // * 1.5) = 1.225.
    auto end = std::find(sizes.begin(), sizes.end(), 0.5f);
    ASSERT_NE(end, sizes.end());
    for (auto it = sizes.begin(); it != end; ++it) {
        EXPECT_GE(*it, 1.2f);
        EXPECT_LE(*it, 2.06f);
    }
    EXPECT_NEAR(*(end - 1), 2.05f, 1e-3f) << "curve(1) = 0: the start value, remapped";
}

TEST_F(ShaderScaleFeedbackTest, APlayDuringARunIsIgnoredUnlessAdditivePlaysAreAllowed) {
    for (bool additive : {false, true}) {
        SCOPED_TRACE(additive);
        step.AllowAdditivePlays = additive;
        player.PlayFeedbacks();
        Sizes(2);
        // Two frames in, the size has already risen above 1, so an ignored play can be told from a
        // new run, which starts again at 1.
        float during = Size();
        player.PlayFeedbacks();
        EXPECT_EQ(Size(), additive ? 1.0f : during) << "a new run writes its first value at once";
        // 15 frames are 0.3 s, enough for both runs to finish before the next pass of the loop.
        Sizes(15);
        EXPECT_FALSE(step.IsAnimating());
    }
}

TEST_F(ShaderScaleFeedbackTest, BackwardRunsTheCurveFromItsEnd) {
    player.SetDirection(tb::feedback::FeedbackDirection::Backward);
    for (Mode mode : {Mode::Absolute, Mode::ToDestination}) {
        SCOPED_TRACE(int(mode));
        renderer.GetMaterial().SetFloat("_ValueSize", 1.05f);
        step.Mode = mode;
        player.PlayFeedbacks();
        std::vector<float> sizes = Sizes(12);
        // Absolute ends on remap(curve(0)) = 1; ToDestination on the value it started from.
        EXPECT_EQ(sizes.back(), mode == Mode::Absolute ? 1.0f : 1.05f);
        // The curve's peak at 0.3 comes 0.14 s in: the largest value (Absolute), the smallest
        // (ToDestination, which heads down to 0.5).
        auto run = sizes.begin() + 9;  // before the last frame's jump
        auto extreme = mode == Mode::Absolute ? std::max_element(sizes.begin(), run)
                                              : std::min_element(sizes.begin(), run);
        // Played backward, the peak comes after 0.7 * 0.2 = 0.14 s, the seventh frame, which is
        // index 6. In the first pass no frame has run before the play, so its own frame adds no
        // time and the peak comes one index later, at 7.
        EXPECT_EQ(extreme - sizes.begin(), mode == Mode::Absolute ? 7 : 6);
    }
}

TEST_F(ShaderScaleFeedbackTest, ARunOfNoDurationChangesNothingAndLeavesNothingRunning) {
    // With no duration there is not even a first value: the size stays at 1.05 in both modes.
    step.AnimateScaleDuration = 0;
    for (Mode mode : {Mode::Absolute, Mode::ToDestination}) {
        step.Mode = mode;
        player.PlayFeedbacks();
        EXPECT_FALSE(step.IsAnimating());
        EXPECT_EQ(Sizes(2).back(), 1.05f);
    }
}

TEST_F(ShaderScaleFeedbackTest, StopKeepsTheLastValueAndRestoreGoesBackToTheStartOfTheLastRun) {
    player.PlayFeedbacks();
    Sizes(2);
    float stopped = Size();
    player.StopFeedbacks();
    EXPECT_FALSE(step.IsAnimating());
    EXPECT_FALSE(step.IsPlaying());
    // Five more frames without a change show that the run has really ended and is not merely
    // reported as stopped.
    EXPECT_EQ(Sizes(5).back(), stopped);
    player.RestoreInitialValues();
    // Back to the size from before the play, not to the first value the run wrote, which was 1.
    EXPECT_EQ(Size(), 1.05f);
}

TEST_F(ShaderScaleFeedbackTest, WithoutTargetOrAuthorizationAPlayDoesNothing) {
    // The flag is static and so shared by all steps of this type. It has to be set back to true,
    // or later tests in the same process could not play.
    ShaderScaleFeedback::FeedbackTypeAuthorized = false;
    player.PlayFeedbacks();
    EXPECT_FALSE(step.IsAnimating());
    ShaderScaleFeedback::FeedbackTypeAuthorized = true;
    step.AnimateScaleTarget = nullptr;
    player.PlayFeedbacks();
    EXPECT_FALSE(step.IsAnimating());
    step.AutomateTargetAcquisition();
    player.PlayFeedbacks();
    EXPECT_TRUE(step.IsAnimating()) << "the renderer beside the player";
}

TEST_F(ShaderScaleFeedbackTest, ARunOutlivesNeitherItsTargetNorItsPlayer) {
    tb::GameObject& other = GetWorld().GetScene().CreateObject("Other");
    auto& target = other.AddComponent<tb::render::MeshRenderer>();
    // Both renderers begin with the same shared material. That the ball still reads 1.05 below
    // therefore also shows that the run did not write its sizes into the shared one.
    target.SetSharedMaterial(renderer.SharedMaterial());
    step.AnimateScaleTarget = &target;
    player.PlayFeedbacks();
    ASSERT_TRUE(step.IsAnimating());
    GetWorld().GetScene().Destroy(other);
    std::vector<float> sizes = Sizes(12);  // longer than the run
    EXPECT_FALSE(step.IsAnimating()) << "the run ended, writing nowhere once its target was gone";
    EXPECT_EQ(sizes.back(), 1.05f) << "the player's own renderer untouched";
    player.PlayFeedbacks();  // no target: nothing
    EXPECT_FALSE(step.IsAnimating());
    step.AnimateScaleTarget = &renderer;
    player.PlayFeedbacks();
    Sizes(1);
    // Makes sure that a run is waiting in the scheduler, otherwise the later check for zero would
    // prove nothing.
    ASSERT_GT(scheduler.WaitingCount(), 0u);
    // Takes the player, the step and the renderer along with the ball. From here on the test may
    // use only the scheduler and the runner.
    GetWorld().GetScene().Destroy(ball);  // mid-run
    runner.Run(1);
    ASSERT_EQ(scheduler.WaitingCount(), 0u) << "the run ended with its player";
    runner.Run(3);
}

}  // namespace
}  // namespace Pomrel::Gameplay::Feedbacks::test
