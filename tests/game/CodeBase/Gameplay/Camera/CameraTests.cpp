/*
 * Checks the camera's field of view and the two components that trail the ball. The lens tests set
 * the ball's size on its material, run frames and watch the field of view move to 45 or 70 through
 * overlapping eases. The follower tests use a plain body without gravity, set its velocity or
 * position, and compare the follower's position after some frames. Results show up after frames
 * have run, so a test sets its state first, then advances, then measures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "CodeBase/Gameplay/Camera/CopyBallPosWithOffset.h"
#include "CodeBase/Gameplay/Camera/FollowCamera.h"
#include "CodeBase/Gameplay/Camera/PlayerCameraTarget.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "tests/game/CodeBase/Gameplay/Player/BallFixture.h"

namespace Pomrel::Gameplay::Camera::test {
namespace {

// The real ball, whose size is its material's "_ValueSize", and a virtual camera with a FollowCamera.
class FollowCameraTest : public Player::test::BallFixture {
protected:
    // The lens starts at 50, between the targets 45 and 70, so a move in either direction can be
    // told from the start value.
    FollowCameraTest() {
        lens.Lens.FieldOfView = 50;
        follow.Construct(ball);
    }
    void Size(float size) { ball.Renderer->GetMaterial().SetFloat("_ValueSize", size); }

    // Declared in the order of need: the virtual camera sits on the object, and the follow
    // component takes that camera when it is made. The ball is handed over later, in the
    // constructor body.
    Player::Player& ball = MakeBall(DefaultSettings(), {0, 0.5f, 0}, false);
    tb::GameObject& object = GetWorld().GetScene().CreateObject("FollowCamera");
    tb::camera::VirtualCamera& lens = object.AddComponent<tb::camera::VirtualCamera>();
    FollowCamera& follow = object.AddComponent<FollowCamera>(lens);
};

TEST_F(FollowCameraTest, TheLensWidensOnlyForABallLargerThanSize1) {
    // Size 1 itself still gives the narrow angle; the switch comes just above it, as 1.0001 shows.
    for (auto [size, target] : {std::pair{0.5f, 45.0f}, {1.0f, 45.0f}, {1.0001f, 70.0f}, {2.5f, 70.0f}})
        EXPECT_EQ(FollowCamera::TargetFieldOfView(size), target) << size;
    Size(1.5f);
    Frames(3);
    EXPECT_GT(lens.FieldOfView(), 50) << "on its way to the wide angle";
}

TEST_F(FollowCameraTest, WithTheSizeHeldTheLensGlidesToItsTargetWithoutOvershooting) {
    for (auto [size, target] : {std::pair{1.5f, 70.0f}, {1.0f, 45.0f}}) {
        SCOPED_TRACE(size);
        Size(size);
        float before = lens.FieldOfView();
        // Taken from where the lens stands now, so the tolerance fits each leg: 20 degrees from 50
        // to 70 allow 0.2, and about 25 back down to 45 allow 0.25.
        float gap = std::abs(target - before);
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            float now = lens.FieldOfView();
            // Compares distances to the target, so one check serves widening and narrowing alike.
            // A lens that drifts away, or swings past and ends up farther off than a frame ago,
            // fails; 1e-4 covers rounding.
            ASSERT_LE(std::abs(target - now), std::abs(target - before) + 1e-4f) << "frame " << i;
            before = now;
        }
        EXPECT_NEAR(lens.FieldOfView(), target, 0.01f * gap);
        Frames(60);
        EXPECT_NEAR(lens.FieldOfView(), target, 0.01f * gap) << "and stays there";
    }
}

// Eases of 2 s, one started every frame and each running on, close about nine tenths of the gap in a
// second; eases of 0.5 s would close all of it but a hair.
TEST_F(FollowCameraTest, ASecondIntoAHeldSizeTheLensHasClosedAboutNineTenthsOfTheGap) {
    Size(1.5f);
    Frames(60);
    // With a wide angle of 70 the share is (now - 50) / 20, so the bounds below mean a lens
    // between 67 and 69 degrees.
    float closed = (lens.FieldOfView() - 50) / (FollowCamera::WideFieldOfView - 50);
    EXPECT_GT(closed, 0.85f);
    EXPECT_LT(closed, 0.95f);
}

// A paused last ease holds off new ones, even towards another target; once it plays again they follow.
TEST_F(FollowCameraTest, WhileItsLastEaseIsPausedNoNewOneStarts) {
    Size(1.5f);
    Frames(30);
    // The handle is taken after 30 frames, so it names the newest of the eases started so far.
    tb::tween::Tween last = follow.LensEase();
    last.Pause();
    // 150 frames at 60 a second are 2.5 s, longer than an ease of 2 s, so the earlier ones have
    // time to finish.
    Frames(150);  // the eases started before it run to their ends meanwhile
    EXPECT_EQ(tb::tween::TweenManager::Current().LiveCount(), 1u) << "only the paused one is left";
    float held = lens.FieldOfView();
    Size(1);
    Frames(30);
    // Exact equality is meant: with the single live ease paused, nothing should write to the lens,
    // although the target is now 45.
    EXPECT_EQ(lens.FieldOfView(), held);
    last.Play();
    Frames(30);
    EXPECT_LT(lens.FieldOfView(), held) << "on its way to the narrow angle once it plays again";
}

// A ball body without gravity whose velocity a test sets.
class BallFollowersTest : public testing::Test {
protected:
    // At height 5 with a scale of 2, the ball's lowest point is taken to be one unit below its
    // centre, at height 4. Without gravity the ball stays there until a test moves it.
    BallFollowersTest() {
        tb::physics::PhysicsWorld::Of(world).SetGravity(glm::vec3(0));
        ball.GetTransform().SetPosition({0, 5, 0});
        ball.GetTransform().SetLocalScale(glm::vec3(2));
    }
    void Frames(int count) { runner.Run(count); }

    tb::World world;
    tb::task::TaskScheduler& tasks = world.AddSubsystem<tb::task::TaskScheduler>(world);
    tb::app::HeadlessRunner runner{world, 0.02f};
    tb::GameObject& ball = world.GetScene().CreateObject("Ball");
    tb::physics::Rigidbody& body = ball.AddComponent<tb::physics::Rigidbody>();
};

TEST_F(BallFollowersTest, TheCopySitsAtTheBallsLowestPointPlusItsOffset) {
    auto& copy = world.GetScene().CreateObject("Marker").AddComponent<CopyBallPosWithOffset>(
        CopyBallPosWithOffset::Settings{.BallBody = &body, .Offset = {0, 0.1f, 0}});
    Frames(1);
    // 5 - 1 for the lowest point, plus the offset of 0.1, gives 4.1.
    EXPECT_NEAR(glm::distance(copy.GetTransform().Position(), glm::vec3(0, 4.1f, 0)), 0, 1e-5f);
    body.SetVelocity({30, 0, 0});
    Frames(5);
    EXPECT_NEAR(copy.GetTransform().Position().x, ball.GetTransform().Position().x, 1e-5f) << "at every speed";
}

TEST_F(BallFollowersTest, ACopyThatIgnoresAFastBallWaitsUntilItIsBackAtTheThreshold) {
    // With the flag set, the copy holds still while the ball is faster than the threshold. A speed
    // of 2.01 is ignored and exactly 2 is followed again.
    auto& copy = world.GetScene().CreateObject("Marker").AddComponent<CopyBallPosWithOffset>(
        CopyBallPosWithOffset::Settings{
            .BallBody = &body, .Offset = {1, 0, 0}, .IgnoreIfSmallSpeed = true, .SmallSpeedThreshold = 2});
    Frames(1);
    glm::vec3 left = copy.GetTransform().Position();
    EXPECT_NEAR(glm::distance(left, glm::vec3(1, 4, 0)), 0, 1e-5f);
    body.SetVelocity({0, 0, 2.01f});
    Frames(10);
    // Compared exactly, since a copy that ignores the ball must not be written to at all.
    EXPECT_EQ(copy.GetTransform().Position(), left) << "left where it was";
    body.SetVelocity({0, 0, 2});
    Frames(1);
    glm::vec3 under = ball.GetTransform().Position() + glm::vec3(1, -1, 0);
    EXPECT_NEAR(glm::distance(copy.GetTransform().Position(), under), 0, 1e-5f) << "back under the ball";
}

TEST_F(BallFollowersTest, TheCameraTargetFollowsTheBallAcrossButNeverUpOrDown) {
    auto& target = world.GetScene().CreateObject("PlayerCameraTarget");
    target.GetTransform().SetPosition({7, 0.5f, 7});
    target.AddComponent<PlayerCameraTarget>(ball.GetTransform());
    // The downward speed is there to show that the target keeps its own height of 0.5 while x and
    // z follow the ball.
    body.SetVelocity({1, -20, 2});
    Frames(10);
    glm::vec3 at = ball.GetTransform().Position();
    EXPECT_NEAR(glm::distance(target.GetTransform().Position(), glm::vec3(at.x, 0.5f, at.z)), 0, 1e-5f);
    body.SetVelocity(glm::vec3(0));
    ball.GetTransform().SetPosition({-3, 8, 4});  // a teleport
    // One frame is enough after the jump, so the target copies the position and does not ease
    // towards it.
    Frames(1);
    EXPECT_NEAR(glm::distance(target.GetTransform().Position(), glm::vec3(-3, 0.5f, 4)), 0, 1e-5f);
}

}  // namespace
}  // namespace Pomrel::Gameplay::Camera::test
