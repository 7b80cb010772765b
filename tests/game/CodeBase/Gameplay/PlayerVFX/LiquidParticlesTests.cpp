/*
 * Runs the ball's liquid trail through frames of a headless world and checks the components that
 * shape it: one recolours particle systems, one scales their start speed from the ball's speed,
 * and one places and turns the emitter and passes game events on as colours. The effect stays
 * pending while a test adds and sets up components; registering it starts them. After that, state
 * changes through frames, raised signals, and enabling or disabling a component.
 */
#include <gtest/gtest.h>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "engine/render/RenderTexture.h"
#include "CodeBase/Game/EventBusEvents/PaintableChanged.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/PlayerVFX/LiquidParticleController.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/Gameplay/Tools/ParticleSettingsChangerManual.h"
#include "CodeBase/Gameplay/Tools/ParticleSpeedChanger.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/task/TaskScheduler.h"

namespace Pomrel::Gameplay::test {
namespace {

using tb::particles::ParticleSystem;

// A ball hanging in the air (no gravity) whose velocity a test sets, and an effect of two particle
// systems, one on the effect's object and one on a child, that emit only when a test asks.
class LiquidParticlesTest : public testing::Test {
protected:
    LiquidParticlesTest() {
        // Without gravity the velocity a test sets is not pulled off its value by a physics step,
        // so squared speeds and travel directions stay as written.
        physics.SetGravity(glm::vec3(0));
        ball.GetTransform().SetPosition({1, 2, 3});
        ball.AddComponent<tb::physics::SphereCollider>(0.5f);
        for (ParticleSystem* system : {&effectSystem, &childSystem}) {
            // Nothing may emit by itself: the drop count checked after re-enabling has to come
            // from an explicit Emit.
            system->Main().PlayOnAwake = false;
            system->Main().StartSpeed = 6;
            system->Emission().RateOverTime = 0;
        }
        // The two systems differ in speed, 6 and 2, so a test can tell that each is scaled from
        // its own authored value.
        childSystem.Main().StartSpeed = 2;
        // A fade from opaque to clear, there for the recolouring test to find unchanged.
        childSystem.OverLifetime().Color.Keys = {{0, glm::vec4(1, 1, 1, 1)}, {1, glm::vec4(1, 1, 1, 0)}};
    }

    void Frames(int count) { runner.Run(count); }
    void SetBallVelocity(glm::vec3 v) { body.SetVelocity(v); }

    // Members are built in this order, and the later ones hold references into the world, so it
    // has to stay first; likewise the ball must precede its body, and the effect its systems.
    tb::World world;
    tb::task::TaskScheduler& tasks = world.AddSubsystem<tb::task::TaskScheduler>(world);
    tb::physics::PhysicsWorld& physics = tb::physics::PhysicsWorld::Of(world);
    tb::app::HeadlessRunner runner{world, 0.02f};
    tb::GameObject& ball = world.GetScene().CreateObject("Ball");
    tb::physics::Rigidbody& body = ball.AddComponent<tb::physics::Rigidbody>();
    tb::GameObject& effect = world.GetScene().CreatePending("Effect");
    ParticleSystem& effectSystem = effect.AddComponent<ParticleSystem>();
    ParticleSystem& childSystem = effect.CreateChild("Drops").AddComponent<ParticleSystem>();
};

TEST_F(LiquidParticlesTest, ChangeColorRecoloursOnlyTheStartColoursOfEverySystemBelow) {
    auto& changer = effect.AddComponent<ParticleSettingsChangerManual>(glm::vec4(0, 0, 1, 1));
    world.GetScene().Register(effect);
    // A copy, not a reference, so a change to the live gradient would show up in the comparison
    // below.
    auto gradient = childSystem.OverLifetime().Color.Keys;
    changer.ChangeColor(glm::vec4(1, 0.5f, 0, 1));
    for (ParticleSystem* system : {&effectSystem, &childSystem}) {
        EXPECT_TRUE(system->Main().StartColor.IsConstant());
        EXPECT_EQ(system->Main().StartColor.Min, glm::vec4(1, 0.5f, 0, 1));
    }
    ASSERT_EQ(childSystem.OverLifetime().Color.Keys.size(), gradient.size());
    EXPECT_EQ(childSystem.OverLifetime().Color.Keys[1].Value, gradient[1].Value);
    // With no argument the changer goes back to the colour it was constructed with, blue here.
    changer.ChangeColor();
    EXPECT_EQ(childSystem.Main().StartColor.Min, glm::vec4(0, 0, 1, 1)) << "the artist's colour";
}

// The expected speeds follow 1 + t * (authored - 1), with t the squared speed's place in the
// range, held to 0..1. For 13 in 1..25, t = 12 / 24 = 0.5, giving 1 + 0.5 * 5 = 3.5 and 1 + 0.5 *
// 1 = 1.5. An empty range gives the minimum even at squared speed 25.
TEST_F(LiquidParticlesTest, SpeedChangerMapsTheBallsSquaredSpeedOntoEachSystemsRange) {
    struct Case {
        float SpeedMin, SpeedMax;
        glm::vec3 Velocity;
        float Effect, Child;  // authored 6 and 2, ParticleSpeedMin 1
    };
    for (Case c : {Case{4, 4, {3, 4, 0}, 1, 1},  // no range: the minimum
                   {1, 25, {3, 4, 0}, 6, 2},     // at the top of the range: as authored
                   {1, 25, {0, 0, 0}, 1, 1},     // below it
                   {1, 25, {0, 0, 3.6055513f}, 3.5f, 1.5f}}) {  // 13: half way
        SCOPED_TRACE(c.Velocity.z);
        // Each case needs new systems, because the changer takes the speeds it finds at creation
        // as the authored ones.
        tb::GameObject& object = world.GetScene().CreatePending("Speeds");
        ParticleSystem& a = object.AddComponent<ParticleSystem>();
        ParticleSystem& b = object.CreateChild("Child").AddComponent<ParticleSystem>();
        a.Main().StartSpeed = 6;
        b.Main().StartSpeed = 2;
        // The velocity must be set before Register, which already scales the first system.
        SetBallVelocity(c.Velocity);
        object.AddComponent<ParticleSpeedChanger>(ParticleSpeedChanger::Settings{&body, c.SpeedMin, c.SpeedMax, 1});
        world.GetScene().Register(object);
        EXPECT_NEAR(a.Main().StartSpeed.Min, c.Effect, 1e-4f) << "the first system at once";
        EXPECT_EQ(b.Main().StartSpeed.Min, 2) << "the next one seven frames later";
        // Six frames and then one pin the wait to exactly seven: an earlier or a later write would
        // fail.
        Frames(6);
        EXPECT_EQ(b.Main().StartSpeed.Min, 2) << "not before the seventh frame";
        Frames(1);
        EXPECT_NEAR(b.Main().StartSpeed.Min, c.Child, 1e-4f);
        world.GetScene().Destroy(object);
        Frames(1);
    }
}

TEST_F(LiquidParticlesTest, DisablingTheSpeedChangerEndsItsPassAndEnablingStartsANewOne) {
    auto& changer = effect.AddComponent<ParticleSpeedChanger>(ParticleSpeedChanger::Settings{&body, 1, 25, 1});
    world.GetScene().Register(effect);
    // The ball is at rest, so the first system drops from 6 to the minimum of 1 on registering.
    EXPECT_EQ(effectSystem.Main().StartSpeed.Min, 1);
    changer.SetEnabled(false);
    // Ten frames are more than the seven a running pass needs to reach the child, which it would
    // have set to 1.
    Frames(10);
    EXPECT_EQ(childSystem.Main().StartSpeed.Min, 2) << "the cancelled pass never reached it";
    // Squared speed 25 is the top of the range, so the first system must return to 6. Had the
    // changer taken the current 1 as authored when enabled again, the result would be 1.
    SetBallVelocity({3, 4, 0});
    changer.SetEnabled(true);
    Frames(7);
    EXPECT_EQ(effectSystem.Main().StartSpeed.Min, 6) << "the speed as authored at creation";
    EXPECT_EQ(childSystem.Main().StartSpeed.Min, 2);
    world.GetScene().Destroy(effect);  // mid-pass
    // No expectation follows: these frames outlast the seven-frame wait, so a pass that survived
    // its object would run into destroyed systems here.
    Frames(10);
}

class LiquidParticleControllerTest : public LiquidParticlesTest {
protected:
    // Call once per test. Construct has to come before Register, because registering enables the
    // controller, which places the emitter at once and works with the game manager and the bus.
    PlayerVFX::LiquidParticleController& Controller(float threshold, bool reverse = false) {
        auto& changer = effect.AddComponent<ParticleSettingsChanger>();
        auto& controller = effect.AddComponent<PlayerVFX::LiquidParticleController>(
            PlayerVFX::LiquidParticleController::Settings{&changer, &body, {0, 0.1f, 0}, threshold, reverse});
        controller.Construct(gameManager, signalBus);
        world.GetScene().Register(effect);
        return controller;
    }
    // Holds only while the ball is at its starting place: y is 2 - 0.5 + 0.1 = 1.6. Once the ball
    // has moved, tests take 0.4 off its current height instead.
    static constexpr glm::vec3 kAnchor{1, 1.6f, 3};  // 0.5 below the ball's centre, 0.1 up

    Game::GameManager& gameManager = world.GetScene().CreateObject("GameManager").AddComponent<Game::GameManager>();
    Game::SignalBus signalBus;
};

TEST_F(LiquidParticleControllerTest, TheEmitterFollowsTheBallFromTheThresholdSpeedOnAndPointsAlongItsTravel) {
    Controller(2);
    EXPECT_NEAR(glm::distance(effect.GetTransform().Position(), kAnchor), 0, 1e-5f) << "placed when enabled";
    struct Case {
        glm::vec3 Velocity;
        bool Follows;
    };
    // 1.99 and 2 show that the threshold itself counts as fast enough. The other two show that
    // speed is measured in any direction, not only along positive x.
    for (Case c : {Case{{1.99f, 0, 0}, false}, {{2, 0, 0}, true}, {{0, 0, -5}, true}, {{0, -3, 0}, true}}) {
        // The weights give each case its own label: 1.99, 2, -500 and -30.
        SCOPED_TRACE(c.Velocity.x + c.Velocity.y * 10 + c.Velocity.z * 100);
        // Back to the origin and no rotation, so a case that must not follow can be recognised by
        // an untouched position and a forward of +z.
        effect.GetTransform().SetPosition({0, 0, 0});
        effect.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
        SetBallVelocity(c.Velocity);
        Frames(1);
        // The ball moves in the frame's physics step; the anchor is taken from where it is now.
        glm::vec3 expected = c.Follows ? ball.GetTransform().Position() - glm::vec3(0, 0.4f, 0) : glm::vec3(0);
        EXPECT_NEAR(glm::distance(effect.GetTransform().Position(), expected), 0, 1e-5f);
        glm::vec3 forward = c.Follows ? glm::normalize(c.Velocity) : glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(effect.GetTransform().Forward(), forward), 0, 1e-4f);
    }
}

TEST_F(LiquidParticleControllerTest, AReversedEmitterPointsAgainstTheTravel) {
    // A threshold of 0 lets even a still ball through, so the second half reaches the zero
    // velocity, which has no direction to turn to.
    Controller(0, true);
    SetBallVelocity({0, 0, 4});
    Frames(1);
    EXPECT_NEAR(glm::distance(effect.GetTransform().Forward(), glm::vec3(0, 0, -1)), 0, 1e-4f);
    SetBallVelocity(glm::vec3(0));
    Frames(1);
    EXPECT_NEAR(glm::distance(effect.GetTransform().Forward(), glm::vec3(0, 0, -1)), 0, 1e-4f)
        << "a still ball keeps the last way";
}

TEST_F(LiquidParticleControllerTest, ReEnablingMovesTheEmitterWithEmissionOffAndOnAgainWithoutItsOldDrops) {
    // The threshold is far above the ball's speed and no frame is run, so the move to the anchor
    // can only come from enabling.
    auto& controller = Controller(100);
    childSystem.Emit(5);
    controller.SetEnabled(false);
    effect.GetTransform().SetPosition({9, 9, 9});
    effectSystem.Emission().Enabled = false;
    controller.SetEnabled(true);
    EXPECT_NEAR(glm::distance(effect.GetTransform().Position(), kAnchor), 0, 1e-5f);
    EXPECT_TRUE(effectSystem.Emission().Enabled);
    EXPECT_TRUE(childSystem.Emission().Enabled);
    EXPECT_EQ(childSystem.ParticleCount(), 0) << "the drops left where the trail was switched off";
}

TEST_F(LiquidParticleControllerTest, BetweenGameStartAndFinishTheTrailTakesEachNewSegmentsColour) {
    Controller(0);
    Paintable& segment = world.GetScene().CreateObject("Segment").AddComponent<Paintable>();
    segment.color = {0.2f, 0.8f, 0.4f, 1};
    Game::PaintableChanged changed;
    changed.CurrPaintable = &segment;
    signalBus.Raise(changed);
    // The start colour is still white, so the signal raised before StartGame had no effect.
    EXPECT_EQ(childSystem.Main().StartColor.Min, glm::vec4(1)) << "not listening before the game starts";
    gameManager.StartGame();
    signalBus.Raise(changed);
    EXPECT_EQ(childSystem.Main().StartColor.Min, segment.color);
    gameManager.FinishGame();
    // The segment is now red, so the last colour check has to spell out the earlier colour instead
    // of reading it from the segment.
    segment.color = {1, 0, 0, 1};
    signalBus.Raise(changed);
    EXPECT_EQ(childSystem.Main().StartColor.Min, glm::vec4(0.2f, 0.8f, 0.4f, 1));
    world.GetScene().Destroy(effect);
    Frames(1);
    gameManager.StartGame();  // the destroyed controller has left the game manager
}

// A level's first PaintableChanged comes before its game starts: the trail takes that segment's colour
// when painting starts.
TEST_F(LiquidParticleControllerTest, WhenPaintingStartsTheTrailTakesTheCurrentSegmentsColour) {
    Controller(0);
    Paintable& segment = world.GetScene().CreateObject("Segment").AddComponent<Paintable>();
    segment.color = {0.9f, 0.4f, 0.3f, 1};
    // The picture is never registered; it only carries its segment to the signal. No
    // PaintableChanged is raised here, so the colour can come only from PaintStartedSig.
    auto& picture = world.GetScene().CreatePending("Picture").AddComponent<PaintableManager>();
    picture.SetAuthored({&segment}, nullptr, 90);
    Game::PaintStartedSig started;
    started.PaintableManager = &picture;
    gameManager.StartGame();
    signalBus.Raise(started);
    EXPECT_EQ(childSystem.Main().StartColor.Min, segment.color);
}

}  // namespace
}  // namespace Pomrel::Gameplay::test
