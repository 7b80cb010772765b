/*
 * Checks what the main camera shows when virtual cameras drive it through the brain. The fixture
 * has one camera following a ball; a test changes the ball or the cameras, steps the runner so
 * that the brain picks a source, and then reads the main camera's pose or lens. The damping test
 * instead builds a fresh world for each frame length.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/camera/CameraSystem.h"
#include "engine/camera/StateDrivenRig.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/camera/CameraFixture.h"

namespace tb::camera::test {
namespace {

float Distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

struct VirtualCameraTest : CameraTest {
    GameObject& target = scene.CreateObject("Ball");
    VirtualCamera& follow = MakeCamera("Follow Camera", {0, 0, 0}, 45);

    VirtualCameraTest() { follow.SetFollow(&target.GetTransform()); }
};

TEST_F(VirtualCameraTest, HardFollowPutsTheMainCameraOnTheTargetPlusOffsetEachFrame) {
    follow.FollowOffset = {0, 8, -6};
    for (int frame = 0; frame < 3; ++frame) {
        // In the last round the target is at (4, 1, 0), and adding the offset (0, 8, -6) gives (4,
        // 9, -6). The comparison is exact because an undamped camera has no lag.
        target.GetTransform().SetPosition({frame * 2.0f, 1, 0});
        runner.Step();
        EXPECT_EQ(Shown(), glm::vec3(frame * 2.0f, 9, -6));
    }
    EXPECT_EQ(brain.ActiveSource(), &follow);
    EXPECT_FLOAT_EQ(lens.FieldOfView, 45);
}

// A damped camera closes the gap to a target that jumped by 1 - e^(-t/damping), at any frame rate.
TEST(VirtualCameraDamping, IsTheSameAtEveryFrameRate) {
    for (float frame : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        SCOPED_TRACE(frame);
        World world;
        app::HeadlessRunner runner(world, frame);
        GameObject& target = world.GetScene().CreateObject("Ball");
        GameObject& main = world.GetScene().CreateObject("Main Camera");
        main.AddComponent<CameraBrain>();
        VirtualCamera& camera = world.GetScene().CreateObject("Follow").AddComponent<VirtualCamera>();
        camera.SetFollow(&target.GetTransform());
        camera.PositionDamping = 0.5f;
        runner.Step();  // lands on the target at once
        target.GetTransform().SetPosition({10, 0, 0});
        runner.RunFor(0.5);
        // The first step ran before the jump, so its frame is taken off. Reading the clock also
        // covers a run that does not end exactly on 0.5 s. With 0.5 s elapsed the camera should be
        // near 10 * (1 - 1/e), about 6.32.
        const double elapsed = world.GetTime().GameTime() - frame;
        EXPECT_NEAR(main.GetTransform().Position().x, 10 * (1 - std::exp(-elapsed / 0.5)), 1e-3);
    }
}

TEST_F(VirtualCameraTest, LookAtTurnsTheCameraToItsTarget) {
    // With nothing to follow the camera stays at the origin, so the direction to the target is
    // simply its normalized position.
    follow.SetFollow(nullptr);
    follow.SetLookAt(&target.GetTransform());
    target.GetTransform().SetPosition({5, 0, 5});
    runner.Step();
    glm::vec3 forward = main.GetTransform().Forward();
    EXPECT_NEAR(Distance(forward, glm::normalize(glm::vec3(5, 0, 5))), 0, 1e-5);
}

TEST_F(VirtualCameraTest, ADestroyedTargetLeavesTheCameraWhereItWas) {
    follow.SetLookAt(&target.GetTransform());
    follow.PositionDamping = 0.2f;
    target.GetTransform().SetPosition({3, 0, 0});
    runner.Run(10);
    glm::vec3 before = Shown();
    scene.Destroy(target);
    runner.Run(10);
    // The camera reports null once the target is gone, so callers get no pointer to a dead
    // transform.
    EXPECT_EQ(follow.Follow(), nullptr);
    EXPECT_EQ(Shown(), before);
}

TEST_F(VirtualCameraTest, TheBrainShowsTheHighestPriorityStandaloneCameraNewestFirstAmongEquals) {
    VirtualCamera& high = MakeCamera("High", {0, 5, 0});
    high.Priority = 20;
    VirtualCamera& equal = MakeCamera("Equal", {0, 6, 0});
    equal.Priority = 20;
    GameObject& rig = scene.CreateObject("Rig");
    rig.AddComponent<StateDrivenRig>().Priority = 0;
    // The child's 100 does not compete with the standalone cameras: its rig stands for it with
    // priority 0.
    MakeCamera("Rig Child", {0, 7, 0}, 60, &rig.GetTransform()).Priority = 100;
    runner.Step();
    EXPECT_EQ(brain.ActiveSource(), &equal);
    equal.SetEnabled(false);
    runner.Step();
    EXPECT_EQ(brain.ActiveSource(), &high);
    EXPECT_EQ(Shown(), glm::vec3(0, 5, 0));
}

// The follow camera's lens glides between angles through tweens of its field of view, one started
// each frame while older ones run on.
TEST_F(VirtualCameraTest, TheLensIsTweenedThroughItsPropertyAndShownByTheBrain) {
    for (int frame = 0; frame < 150; ++frame) {
        tween::Tweens::To(follow, &VirtualCamera::FieldOfView, &VirtualCamera::SetFieldOfView, 70.0f, 2.0f);
        runner.Step();
        // Checked right after the step, so a tween's write has to reach the lens within the same
        // frame.
        EXPECT_FLOAT_EQ(lens.FieldOfView, follow.FieldOfView());
    }
    EXPECT_GT(follow.FieldOfView(), 69.0f);
    EXPECT_LE(follow.FieldOfView(), 70.0f);
}

TEST_F(VirtualCameraTest, TimeScaleZeroHoldsADampedCamera) {
    follow.PositionDamping = 0.3f;
    runner.Step();
    target.GetTransform().SetPosition({4, 0, 0});
    // The camera has already landed on the target. At scale zero no game time passes, so the
    // damped share of the 4 unit gap to close is 1 - e^0 = 0.
    world.GetTime().SetTimeScale(0);
    runner.Run(30);
    EXPECT_EQ(Shown(), glm::vec3(0));
}

}  // namespace
}  // namespace tb::camera::test
