#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CodeBase/Gameplay/Tools/StateDrivenCamera.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/camera/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/StateDrivenRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/task/TaskScheduler.h"

namespace Pomrel::Gameplay::Camera {
namespace {

using tb::camera::Animator;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBlendWaitFrames = 162;  // 2.7 s

int Frames(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

// The game's camera set-up: a state machine starting on the whole picture, a rig mapping its two
// states to a picture camera and a ball-following camera with a 2 s blend between them, the brain on
// the main camera, and the switcher on an object of its own.
struct StateDrivenCameraTest : testing::Test {
    explicit StateDrivenCameraTest(float previewDelay = 0) {
        ball.GetTransform().SetPosition({4, 0.5f, -3});
        follow.SetFollow(&ball.GetTransform());
        follow.FollowOffset = {0, 10, -8};
        follow.SetLookAt(&ball.GetTransform());
        picture.GetTransform().SetPosition({0, 30, 0});
        picture.GetTransform().SetEulerAngles({90, 0, 0});
        rig.SetAnimator(&animator);
        rig.Map(Animator::StringToHash("ShowFullPicture"), picture);
        rig.Map(Animator::StringToHash("PlayerFollow"), follow);
        rig.DefaultBlend = {2.0f, tb::tween::Ease::InOutSine};
        mainCamera.AddComponent<tb::camera::CameraBrain>();
        camera = &scene.CreateObject("Camera Switcher")
                      .AddComponent<StateDrivenCamera>(StateDrivenCamera::Settings{previewDelay, &animator});
        runner.Step();
    }

    bool Following() const { return animator.CurrentStateName() == "PlayerFollow"; }
    float DistanceToFollowCamera() const {
        return glm::length(mainCamera.GetTransform().Position() - follow.GetTransform().Position());
    }

    tb::World world;
    tb::task::TaskScheduler& scheduler = world.AddSubsystem<tb::task::TaskScheduler>(world);
    tb::app::HeadlessRunner runner{world, kFrame};
    tb::Scene& scene = world.GetScene();
    tb::GameObject& ball = scene.CreateObject("Ball");
    tb::GameObject& rigObject = scene.CreateObject("Camera Rig");
    Animator& animator =
        rigObject.AddComponent<Animator>(std::vector<std::string>{"ShowFullPicture", "PlayerFollow"});
    tb::camera::StateDrivenRig& rig = rigObject.AddComponent<tb::camera::StateDrivenRig>();
    tb::camera::VirtualCamera& picture = scene.CreateObject("Picture Camera", &rigObject.GetTransform())
                                             .AddComponent<tb::camera::VirtualCamera>();
    tb::camera::VirtualCamera& follow = scene.CreateObject("Follow Camera", &rigObject.GetTransform())
                                            .AddComponent<tb::camera::VirtualCamera>();
    tb::GameObject& mainCamera = scene.CreateObject("Main Camera");
    StateDrivenCamera* camera = nullptr;
};

TEST_F(StateDrivenCameraTest, PlaysEachViewAtOnce) {
    EXPECT_EQ(camera->PlayerFollowState, Animator::StringToHash("PlayerFollow"));
    EXPECT_EQ(camera->ShowFullPictureState, Animator::StringToHash("ShowFullPicture"));
    camera->PlayerFollow();
    EXPECT_TRUE(Following());
    camera->ShowFullPicture();
    EXPECT_EQ(animator.CurrentStateName(), "ShowFullPicture");
}

TEST_F(StateDrivenCameraTest, AnAnimatorThatIsGoneIsAClearError) {
    scene.Destroy(animator);
    runner.Step();
    EXPECT_THROW(camera->PlayerFollow(), std::logic_error);
}

struct PreviewDelayTest : StateDrivenCameraTest, testing::WithParamInterface<float> {
    PreviewDelayTest() : StateDrivenCameraTest(GetParam()) {}
};

// The switch to the ball comes after the delay (in the frame of the call for none) and the preview
// completes 2.7 s after it, by when the 2 s blend has landed on the follow camera.
TEST_P(PreviewDelayTest, SwitchesAfterTheDelayAndCompletesWhenTheBlendHasEnded) {
    tb::task::Task<> preview = camera->ShowPicturePreview();
    const int delayFrames = Frames(GetParam());
    if (delayFrames > 0) {
        runner.Run(delayFrames - 1);
        EXPECT_FALSE(Following());
        runner.Step();
    }
    EXPECT_TRUE(Following());
    runner.Run(kBlendWaitFrames - 1);
    EXPECT_FALSE(preview.IsCompleted());
    EXPECT_FALSE(rig.IsBlending());
    EXPECT_LT(DistanceToFollowCamera(), 1e-4f);
    runner.Step();
    EXPECT_TRUE(preview.IsCompletedSuccessfully());
}

INSTANTIATE_TEST_SUITE_P(Delays, PreviewDelayTest, testing::Values(0.0f, 0.5f, 1.25f));

struct DestroyedPreviewTest : StateDrivenCameraTest, testing::WithParamInterface<float> {
    DestroyedPreviewTest() : StateDrivenCameraTest(0.5f) {}
};

// The switcher goes during the delay or during the blend's wait (a scene change mid-preview).
TEST_P(DestroyedPreviewTest, ThePreviewEndsCancelledWithoutTouchingTheCamera) {
    tb::task::Task<> preview = camera->ShowPicturePreview();
    runner.Run(Frames(GetParam()));
    scene.Destroy(*camera);
    runner.Run(Frames(0.5f + 2.7f) + 1);
    EXPECT_TRUE(preview.IsCanceled());
    EXPECT_EQ(Following(), GetParam() > 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Moments, DestroyedPreviewTest, testing::Values(0.25f, 1.5f));

}  // namespace
}  // namespace Pomrel::Gameplay::Camera
