/*
 * Exercises three ball components separately in a small headless world: the splash and haptic tap
 * on landing, the bounce material that is taken off during contact with a bound, and steering that
 * moves an object without physics. The shared fixture owns the world and its subsystems and offers
 * builders for balls, boxes and splashes. Each test sets up a scene, runs frames of 0.02 s and
 * then reads captured haptic events, particle counts, materials, velocities or transforms.
 * Expected times are counted in frames, so changing the frame length invalidates the frame counts
 * and the smoothing tables.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "CodeBase/Game/HapticPlayer.h"
#include "CodeBase/Gameplay/Player/BallNonPhysicalMovement.h"
#include "CodeBase/Gameplay/Player/BoundCollision.h"
#include "CodeBase/Gameplay/Player/Crutch.h"
#include "CodeBase/Gameplay/Services/InputService.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/HapticsOutput.h"
#include "engine/task/TaskScheduler.h"
#include "tests/engine/services/EventCapture.h"
#include "engine/core/ContentRoot.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace Pomrel::Gameplay::Player::test {
namespace {

using tb::physics::PhysicsMaterial;
using tb::physics::Rigidbody;
using tb::physics::SphereCollider;

constexpr float kFrame = 0.02f;
constexpr int kBoundsLayer = 11;

// The ball's scene components without the rest of the ball: physics, the joystick, haptics.
class ScriptedMovementTest : public testing::Test {
protected:
    // Runs before the members and constructors of derived fixtures, so a mover created there is
    // handed an input service that is already initialised.
    ScriptedMovementTest() {
        inputService.Initialize();
        world.GetLayers().SetName(kBoundsLayer, "Bounds");
    }

    // With a radius of 0.5 the ball rests with its centre 0.5 above the ground.
    tb::GameObject& Ball(glm::vec3 position) {
        tb::GameObject& ball = world.GetScene().CreateObject("Ball");
        ball.GetTransform().SetPosition(position);
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>(0.5f);
        return ball;
    }
    // `size` is the full extent: centre y = -0.5 with height 1 puts the top at y = 0. Without a
    // rigidbody the box stays where it is.
    tb::GameObject& Box(glm::vec3 centre, glm::vec3 size, int layer = 0) {
        tb::GameObject& box = world.GetScene().CreateObject("Box");
        box.SetLayer(layer);
        box.GetTransform().SetPosition(centre);
        box.AddComponent<tb::physics::BoxCollider>(size);
        return box;
    }
    // Set up while pending, so `PlayOnAwake` is already off when the scene registers it. The
    // single burst of 8 makes the particle count tell whether the splash has played.
    tb::particles::ParticleSystem& Splash() {
        auto& splash = world.GetScene().CreatePending("Splash").AddComponent<tb::particles::ParticleSystem>();
        splash.Main().PlayOnAwake = false;
        splash.Main().Looping = false;
        splash.Main().Duration = 0.1f;
        splash.Emission().Bursts.push_back({0, 8});
        world.GetScene().Register(splash.GetGameObject());
        return splash;
    }
    void Frames(int count) { runner.Run(count); }

    // The world comes first because the members below are built from it; being destroyed in
    // reverse order, they go before it does.
    tb::World world;
    tb::task::TaskScheduler& tasks = world.AddSubsystem<tb::task::TaskScheduler>(world);
    tb::input::InputSystem& input = world.AddSubsystem<tb::input::InputSystem>(world.GetKeyboard());
    tb::physics::PhysicsWorld& physics = tb::physics::PhysicsWorld::Of(world);
    tb::services::HapticsOutput& haptics =
        world.AddSubsystem<tb::services::HapticsOutput>(world.GetEvents(), false);
    tb::app::HeadlessRunner runner{world, kFrame};
    tb::test::EventCapture events{world.GetEvents()};
    Services::InputService inputService{input, tb::ContentRoot(TINTBALL_CONTENT_DIR),
                                        std::filesystem::path(TINTBALL_CONTENT_DIR) / "input" / "controls.json"};
    Game::HapticPlayer hapticPlayer;
};

// --- Crutch

class CrutchTest : public ScriptedMovementTest {
protected:
    // Calls `Construct` by hand, since no container injects here. `armed` may be null, which
    // leaves the ball without a splash to play.
    Crutch& CrutchOn(tb::GameObject& ball, tb::particles::ParticleSystem* armed) {
        Crutch& crutch = ball.AddComponent<Crutch>(armed);
        crutch.Construct(hapticPlayer);
        return crutch;
    }
    // Lifts the ball and lets it land again.
    void Drop(tb::GameObject& ball) {
        ball.GetTransform().SetPosition({0, 1.5f, 0});
        // Starting from rest makes each fall alike: from 1.5 down to 0.5 takes about 0.45 s of the
        // 0.8 s that 40 frames last.
        ball.GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0));
        Frames(40);
    }
};

TEST_F(CrutchTest, OneSplashAndOneTapPerArming) {
    Box({0, -0.5f, 0}, {20, 1, 20});
    auto& splash = Splash();
    tb::GameObject& ball = Ball({2, 1.5f, -1});
    Crutch& crutch = CrutchOn(ball, &splash);
    Frames(40);
    EXPECT_EQ(splash.ParticleCount(), 8);
    glm::vec3 at = splash.GetTransform().Position();
    EXPECT_NEAR(at.x, 2, 1e-4f) << "played where the ball touched down";
    EXPECT_NEAR(at.z, -1, 1e-4f);
    EXPECT_LT(at.y, 0.5f + 0.01f);
    // A second landing without re-arming: the tap count has to stay at one.
    Drop(ball);
    EXPECT_THAT(events.Names("haptic"), ElementsAre("Light"));

    // Landing at x = 4, away from the earlier 2 and from the 0 used by `Drop`, shows that the
    // splash is moved again for each playing.
    crutch.EnableDroplets();
    ball.GetTransform().SetPosition({4, 1.5f, 0});
    Frames(40);
    EXPECT_THAT(events.Names("haptic"), ElementsAre("Light", "Light"));
    EXPECT_NEAR(splash.GetTransform().Position().x, 4, 0.05f);
}

// Before any splash has played, re-arming leaves the slot as it was: empty stays empty, and the splash
// armed at scene start stays armed.
TEST_F(CrutchTest, ReArmingBeforeAnySplashLeavesTheSlotAsItWas) {
    Box({0, -0.5f, 0}, {20, 1, 20});
    auto& splash = Splash();
    // The cast gives both list entries the same pointer type, which the braced list needs. The
    // single tap expected after the loop belongs to the second pass, the one with a splash.
    for (tb::particles::ParticleSystem* armed : {static_cast<tb::particles::ParticleSystem*>(nullptr), &splash}) {
        tb::GameObject& ball = Ball({0, 1.5f, 0});
        CrutchOn(ball, armed).EnableDroplets();
        Frames(40);
        // Removed so that the next pass can drop its ball on the same spot.
        world.GetScene().Destroy(ball);
    }
    EXPECT_THAT(events.Names("haptic"), ElementsAre("Light"));
    EXPECT_EQ(splash.ParticleCount(), 8);
}

TEST_F(CrutchTest, TheRoutineReArmsAfterOneSecondOfGameTime) {
    Box({0, -0.5f, 0}, {20, 1, 20});
    auto& splash = Splash();
    tb::GameObject& ball = Ball({0, 1.5f, 0});
    Crutch& crutch = CrutchOn(ball, &splash);
    Frames(40);
    // Started only after the first landing has used up the splash; otherwise the next landing
    // would not show whether the wait holds. The 40 frames of `Drop` and the 15 after it make 55 *
    // 0.02 = 1.1 s, just past the wait.
    crutch.EnableDropletsRoutine().Forget();
    Drop(ball);  // lands about 0.45 s later: still disarmed
    EXPECT_THAT(events.Names("haptic"), ElementsAre("Light"));
    Frames(15);  // 1.1 s since the routine started
    Drop(ball);
    EXPECT_THAT(events.Names("haptic"), ElementsAre("Light", "Light"));
}

TEST_F(CrutchTest, TheRoutineEndsWithTheBall) {
    tb::GameObject& ball = Ball({0, 1.5f, 0});
    // The task is kept rather than forgotten so its end can be examined. The 70 frames make 1.4 s,
    // longer than the one-second wait, so a routine that outlived the ball would have completed
    // instead of being cancelled.
    tb::task::Task<> reArm = CrutchOn(ball, nullptr).EnableDropletsRoutine();
    world.GetScene().Destroy(ball);
    Frames(70);
    EXPECT_TRUE(reArm.IsCanceled());
}

// --- BoundCollision

TEST_F(ScriptedMovementTest, TheBounceMaterialIsOffWhileTheBallTouchesABound) {
    // Without gravity the ball travels along x alone. The walls' inner faces are at 2.5 and -2.5,
    // so contact comes with the centre at about 2 and -2.
    physics.SetGravity(glm::vec3(0));
    Box({3, 0, 0}, {1, 10, 10}, kBoundsLayer);
    Box({-3, 0, 0}, {1, 10, 10});  // not a bound
    tb::GameObject& ball = Ball({0, 0, 0});
    auto& collider = *ball.GetComponent<SphereCollider>();
    // The walls have no material of their own; combining by maximum lets the ball's bounciness of
    // 1 decide the impact.
    auto bouncy = std::make_shared<PhysicsMaterial>(
        PhysicsMaterial{.Bounciness = 1, .Friction = 0, .BounceCombine = tb::physics::PhysicsMaterialCombine::Maximum});
    collider.SetMaterial(bouncy);
    ball.AddComponent<BoundCollision>(
        BoundCollision::Settings{&collider, bouncy, tb::Layers::MaskOf(kBoundsLayer)});
    Rigidbody& body = *ball.GetComponent<Rigidbody>();

    body.SetVelocity({5, 0, 0});
    bool offWhileTouching = false;
    // At 5 units per second the 2 units to the wall take 0.4 s, or 20 frames, so the limit of 40
    // only ends a run in which the ball never turns back.
    for (int i = 0; i < 40 && body.Velocity().x > 0; ++i) {
        Frames(1);
        // Accumulated over the frames because the contact may be over again by the time the loop
        // ends.
        offWhileTouching |= collider.Material() == nullptr;
    }
    EXPECT_LT(body.Velocity().x, -4) << "the impact itself bounces";
    EXPECT_TRUE(offWhileTouching);
    // More than 4 units per second for 0.1 s carries the ball over 0.4 units away from the wall,
    // so the contact has ended.
    Frames(5);
    EXPECT_EQ(collider.Material(), bouncy) << "back once the contact has ended";

    bool offAtTheOtherWall = false;  // no bound: the material stays through the contact
    for (int i = 0; i < 80 && body.Velocity().x < 0; ++i) {
        Frames(1);
        // Stricter than the null test above: a replacement by some other material would count as
        // well.
        offAtTheOtherWall |= collider.Material() != bouncy;
    }
    EXPECT_GT(body.Velocity().x, 4);
    EXPECT_FALSE(offAtTheOtherWall);
}

// --- BallNonPhysicalMovement

class NonPhysicalTest : public ScriptedMovementTest {
protected:
    NonPhysicalTest() { mover.Construct(inputService); }

    void Stick(glm::vec2 value) { input.WriteValue("<Joystick>/stick", value); }

    tb::GameObject& object = world.GetScene().CreateObject("Mover");
    BallNonPhysicalMovement& mover = object.AddComponent<BallNonPhysicalMovement>();
};

TEST_F(NonPhysicalTest, VelocityFollowsTheCriticallyDampedSmoothingAndMovesTheObject) {
    // Speed 5, both smoothing times 0.1 s, 0.02 s frames: the velocity serves as its own rate.
    const float accelerating[] = {0.3078078f, 0.6007930f, 0.8796695f};
    // Each position adds its own frame's new velocity: 0.3078078 * 0.02 = 0.0061562, then
    // 0.6007930 * 0.02 more gives 0.0181720. Moving before updating the velocity would leave the
    // first one at 0.
    const float positions[] = {0.0061562f, 0.0181720f, 0.0357654f};
    Stick({1, 0});
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        EXPECT_NEAR(mover.currentVelocity.x, accelerating[i], 1e-5f) << i;
        EXPECT_NEAR(object.GetTransform().Position().x, positions[i], 1e-6f) << i;
    }
    EXPECT_EQ(mover.inputDirection, glm::vec3(1, 0, 0));

    // The target is now 0 but the old velocity still acts as the rate, so the slowdown is gentle:
    // (0.8796695 + 0.3694612) * 0.670313 = 0.8373087.
    const float decelerating[] = {0.8373087f, 0.7969879f, 0.7586087f};
    Stick({0, 0});
    for (float expected : decelerating) {
        Frames(1);
        EXPECT_NEAR(mover.currentVelocity.x, expected, 1e-5f);
    }
    // The object coasts on after the release: 0.0357654 plus 0.02 times the three velocities
    // above.
    EXPECT_NEAR(object.GetTransform().Position().x, 0.0836235f, 1e-6f);
}

TEST_F(NonPhysicalTest, ItTurnsTowardsTheInputAndStopsTurningWhenReleased) {
    mover.RotationSpeed = 10;  // a fifth of the way per 0.02 s frame
    Stick({0, -3});             // the direction counts, not the length
    Frames(1);
    glm::quat towards = tb::LookRotation({0, 0, -1});
    // From facing +z to facing -z is a half turn, so a fifth of the way is 36 degrees.
    glm::quat expected = glm::slerp(glm::quat(1, 0, 0, 0), towards, 0.2f);
    EXPECT_NEAR(glm::dot(object.GetTransform().Rotation(), expected), 1, 1e-5f);

    mover.RotationSpeed = 100;  // any frame over 10 ms turns all the way
    Frames(1);
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(object.GetTransform().Rotation(), towards)), 1, 1e-5f);

    // Since only the direction counts, normalising even this tiny push would make it a full one to
    // the right; the zero `inputDirection` below shows that it is dropped first.
    Stick({1e-6f, 0});  // too small to count: released
    glm::quat held = object.GetTransform().Rotation();
    float speed = glm::length(mover.currentVelocity);
    Frames(3);
    EXPECT_EQ(mover.inputDirection, glm::vec3(0));
    EXPECT_EQ(object.GetTransform().Rotation(), held);
    EXPECT_LT(glm::length(mover.currentVelocity), speed) << "decelerating";
}

}  // namespace
}  // namespace Pomrel::Gameplay::Player::test
