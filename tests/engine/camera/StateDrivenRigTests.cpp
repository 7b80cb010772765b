#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Animator.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/StateDrivenRig.h"
#include "engine/tween/Ease.h"
#include "tests/engine/camera/CameraFixture.h"

namespace tb::camera::test {
namespace {

using tween::Ease;

const int kPicture = Animator::StringToHash("Picture");
const int kBall = Animator::StringToHash("Ball");
const int kSide = Animator::StringToHash("Side");

// A rig under an animator with three states, each with its camera: the picture camera high above
// looking down, the ball camera low and level, the side camera off to the side with a narrow lens.
struct RigTest : CameraTest {
    RigTest() {
        rig.SetAnimator(&animator);
        picture.GetTransform().SetEulerAngles({90, 0, 0});
        rig.Map(kPicture, picture);
        rig.Map(kBall, ball);
        rig.Map(kSide, side);
        runner.Step();
    }

    void ExpectShows(const CameraState& expected, float tolerance = 1e-4f) const {
        EXPECT_NEAR(glm::length(Shown() - expected.Position), 0, tolerance);
        EXPECT_NEAR(std::abs(glm::dot(main.GetTransform().Rotation(), expected.Rotation)), 1, tolerance);
        EXPECT_NEAR(lens.FieldOfView, expected.Lens.FieldOfView, tolerance);
    }

    GameObject& rigObject = scene.CreateObject("Camera Rig");
    Animator& animator =
        rigObject.AddComponent<Animator>(std::vector<std::string>{"Picture", "Ball", "Side"});
    StateDrivenRig& rig = rigObject.AddComponent<StateDrivenRig>();
    VirtualCamera& picture = MakeCamera("Picture Camera", {0, 20, 0}, 60, &rigObject.GetTransform());
    VirtualCamera& ball = MakeCamera("Ball Camera", {10, 2, 0}, 45, &rigObject.GetTransform());
    VirtualCamera& side = MakeCamera("Side Camera", {0, 2, 10}, 30, &rigObject.GetTransform());
};

TEST_F(RigTest, ShowsTheCameraOfTheStartingState) {
    EXPECT_EQ(brain.ActiveSource(), &rig);
    EXPECT_EQ(rig.LiveCamera(), &picture);
    ExpectShows(picture.Pose());
}

TEST_F(RigTest, ABlendMovesAlongItsEaseAndEndsOnTheNewCamera) {
    for (Ease ease : {Ease::Linear, Ease::InOutSine, Ease::OutQuad, Ease::InBack}) {
        SCOPED_TRACE(static_cast<int>(ease));
        animator.Play(kPicture);
        rig.SetBlend(kPicture, kBall, {1.0f, ease});
        rig.SetBlend(kBall, kPicture, {0, ease});
        runner.Step();
        animator.Play(kBall);
        EXPECT_EQ(rig.LiveCamera(), &ball);  // at once, before any frame
        runner.Run(30);
        ExpectShows(Lerp(picture.Pose(), ball.Pose(), tween::Evaluate(ease, 0.5f)));
        EXPECT_TRUE(rig.IsBlending());
        runner.Run(30);
        ExpectShows(ball.Pose(), 1e-6f);
        EXPECT_FALSE(rig.IsBlending());
    }
}

TEST_F(RigTest, TransitionsTakeTheirOwnBlendElseTheDefault) {
    rig.DefaultBlend = {1.0f, Ease::Linear};
    rig.SetBlend(kPicture, kBall, {0, Ease::Linear});
    rig.SetBlend(kBall, kSide, {0.5f, Ease::Linear});
    struct Step {
        int To;
        int Frames;  // until the new camera is reached; 1 for a cut
    };
    for (Step step : {Step{kBall, 1}, Step{kSide, 30}, Step{kPicture, 60}}) {
        animator.Play(step.To);
        runner.Run(step.Frames - 1);
        EXPECT_EQ(rig.IsBlending(), step.Frames > 1);
        runner.Step();
        EXPECT_FALSE(rig.IsBlending());
        ExpectShows(rig.LiveCamera()->Pose(), 1e-6f);
    }
}

TEST_F(RigTest, ASwitchMidBlendStartsFromTheBlendedPoseWithoutAJump) {
    rig.DefaultBlend = {1.0f, Ease::Linear};
    animator.Play(kBall);
    runner.Run(30);
    glm::vec3 before = Shown();
    animator.Play(kSide);
    runner.Step();
    // One frame of a 1 s linear blend over about 14 units, not a jump to either end.
    EXPECT_LT(glm::length(Shown() - before), 0.5f);
    runner.Run(59);
    ExpectShows(side.Pose(), 1e-6f);
}

TEST_F(RigTest, ABlendFollowsTheOutgoingCameraAsItMoves) {
    rig.DefaultBlend = {1.0f, Ease::Linear};
    GameObject& target = scene.CreateObject("Target");
    picture.SetFollow(&target.GetTransform());
    animator.Play(kBall);
    for (int frame = 1; frame <= 30; ++frame) {
        target.GetTransform().SetPosition({0, 20, frame * 0.1f});
        runner.Step();
    }
    ExpectShows(Lerp(picture.Pose(), ball.Pose(), 0.5f));
}

TEST_F(RigTest, ReenablingTakesTheStatePlayedMeanwhileWithACut) {
    rig.SetEnabled(false);
    animator.Play(kSide);
    runner.Step();
    rig.SetEnabled(true);
    runner.Step();
    EXPECT_FALSE(rig.IsBlending());
    ExpectShows(side.Pose());
}

// The main camera survives a scene change that takes the rig away mid-blend and mid-shake; the
// next scene's rig takes over with a cut.
TEST_F(RigTest, ASceneChangeMidBlendHandsTheKeptBrainToTheNextRig) {
    main.DontDestroyOnLoad();
    GameObject& gun = scene.CreateObject("Gun");
    gun.AddComponent<ImpulseSource>().GenerateImpulse(glm::vec3(1, 0, 0));
    animator.Play(kBall);
    runner.Run(20);
    scene.UnloadNonPersistent();
    runner.Step();
    EXPECT_EQ(brain.ActiveSource(), nullptr);
    GameObject& next = scene.CreateObject("Next Rig");
    StateDrivenRig& nextRig = next.AddComponent<StateDrivenRig>();
    nextRig.SetAnimator(&next.AddComponent<Animator>(std::vector<std::string>{"Ball"}));
    nextRig.Map(kBall, MakeCamera("Next Ball Camera", {-5, 1, 0}, 50, &next.GetTransform()));
    runner.Run(30);
    EXPECT_EQ(brain.ActiveSource(), &nextRig);
    EXPECT_EQ(Shown(), glm::vec3(-5, 1, 0));
}

struct Teardown {
    std::string Name;
    std::function<void(RigTest&)> Destroy;
    // What the brain shows once the dust settles, given the pose it showed when the destruction came.
    std::function<void(RigTest&, const CameraState& atDestruction)> Check;
};

struct RigTeardownTest : RigTest, testing::WithParamInterface<Teardown> {};

// Mid-blend from the picture to the ball, one thing goes; the brain stays on a camera that exists
// (or none) and nothing reads freed memory (under the asan preset).
TEST_P(RigTeardownTest, DestroyingMidBlendLeavesTheBrainOnAValidCamera) {
    GameObject& target = scene.CreateObject("Ball");
    target.GetTransform().SetPosition({10, 0, 0});
    ball.SetFollow(&target.GetTransform());
    ball.FollowOffset = {0, 2, 0};
    rig.DefaultBlend = {1.0f, Ease::InOutSine};
    animator.Play(kBall);
    runner.Run(20);
    GetParam().Destroy(*this);
    runner.Step();  // destruction happens at the end of this frame
    CameraState atDestruction{Shown(), main.GetTransform().Rotation(), {lens.FieldOfView}};
    runner.Run(60);
    EXPECT_TRUE(std::isfinite(glm::length(Shown())));
    GetParam().Check(*this, atDestruction);
}

void EndsOnTheBall(RigTest& t, const CameraState&) {
    EXPECT_EQ(t.brain.ActiveSource(), &t.rig);
    t.ExpectShows({{10, 2, 0}, {1, 0, 0, 0}, {45}}, 1e-6f);
}

void HoldsThePose(RigTest& t, const CameraState& atDestruction) { t.ExpectShows(atDestruction, 1e-6f); }

INSTANTIATE_TEST_SUITE_P(
    Cameras, RigTeardownTest,
    testing::Values(Teardown{"OutgoingCamera", [](RigTest& t) { t.scene.Destroy(t.picture.GetGameObject()); },
                             EndsOnTheBall},
                    Teardown{"FollowTarget", [](RigTest& t) { t.scene.Destroy(*t.scene.Find("Ball")); },
                             EndsOnTheBall},
                    Teardown{"Animator", [](RigTest& t) { t.scene.Destroy(t.animator); }, EndsOnTheBall},
                    Teardown{"IncomingCamera", [](RigTest& t) { t.scene.Destroy(t.ball.GetGameObject()); },
                             [](RigTest& t, const CameraState& atDestruction) {
                                 EXPECT_EQ(t.brain.ActiveSource(), &t.rig);
                                 EXPECT_EQ(t.rig.LiveCamera(), nullptr);
                                 HoldsThePose(t, atDestruction);
                                 t.animator.Play(kSide);  // the next change blends from the held pose
                                 t.runner.Run(60);
                                 t.ExpectShows(t.side.Pose(), 1e-6f);
                             }},
                    Teardown{"Rig", [](RigTest& t) { t.scene.Destroy(t.rigObject); },
                             [](RigTest& t, const CameraState& atDestruction) {
                                 EXPECT_EQ(t.brain.ActiveSource(), nullptr);
                                 HoldsThePose(t, atDestruction);
                             }}),
    [](const testing::TestParamInfo<Teardown>& info) { return info.param.Name; });

}  // namespace
}  // namespace tb::camera::test
