/*
 * Steps a headless world at a fixed 0.02 s and checks the particles as plain numbers, with nothing
 * drawn. The fixture prepares a silent system; a test sets it up, starts it with Play or makes
 * particles at once with Emit, runs frames and reads Particles. A particle born from a burst has
 * age 0 at the end of that frame and first moves in the next, which is why tests run 1 + 10 frames
 * to get ten steps. Particles from Emit exist before the frame and take their first step in it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace tb::particles {
namespace {

constexpr float kFrame = 1.0f / 50.0f;

// A world stepped at 50 frames per second, with a system that emits nothing until a test sets it up.
class ParticleSystemTest : public testing::Test {
protected:
    ParticleSystemTest() {
        system.Main().PlayOnAwake = false;
        // The longest run here is 100 frames, 2 s, so particles die only in tests that shorten
        // this.
        system.Main().StartLifetime = 10;
        system.Emission().RateOverTime = 0;
        system.Shape().Angle = 0;
        // Registering makes the object live, and a system with PlayOnAwake starts as soon as it is
        // enabled, so the settings have to come first.
        world.GetScene().Register(object);
    }

    void Frames(int count) { runner.Run(count); }
    // The time is in seconds of playback, counted from the start of each cycle.
    void Burst(int count, float at = 0) { system.Emission().Bursts.push_back({at, count}); }

    // Members are built in this order and destroyed in reverse. The others are made from the
    // world, so it has to stay first.
    World world;
    physics::PhysicsWorld& physics = physics::PhysicsWorld::Of(world);
    app::HeadlessRunner runner{world, kFrame};
    GameObject& object = world.GetScene().CreatePending("Splash");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, ABurstIsBornAtTheEmitterAndFliesAlongItsForwardAtTheStartSpeed) {
    object.GetTransform().SetPosition({1, 2, 3});
    object.GetTransform().SetEulerAngles({0, 90, 0});  // forward is +X
    system.Main().StartSpeed = 4;
    system.Main().StartSize = 0.3f;
    system.Main().StartColor = glm::vec4(1, 0, 0, 1);
    Burst(5);
    system.Play();
    Frames(1);
    ASSERT_EQ(system.ParticleCount(), 5);
    for (const Particle& p : system.Particles()) {
        EXPECT_NEAR(glm::distance(p.Position, glm::vec3(1, 2, 3)), 0, 1e-5f);
        EXPECT_NEAR(glm::distance(p.Velocity, glm::vec3(4, 0, 0)), 0, 1e-4f);
        EXPECT_EQ(p.Size, 0.3f);
        EXPECT_EQ(p.Color, glm::vec4(1, 0, 0, 1));
    }
    Frames(10);
    // Ten steps at speed 4 from x 1: 1 + 4 * 0.2 = 1.8.
    for (const Particle& p : system.Particles()) EXPECT_NEAR(p.Position.x, 1 + 4 * 10 * kFrame, 1e-4f);
}

TEST_F(ParticleSystemTest, PlayOnAPlayingSystemChangesNothing) {
    Burst(3);
    system.Play();
    Frames(5);
    float time = system.Time();
    // A restart would fire the burst at 0 again, making 6 particles, and would set the time back.
    system.Play();
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 3);
    EXPECT_NEAR(system.Time(), time + kFrame, 1e-5f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsTheSystemWhenItIsEnabled) {
    // Added to an object that is already live, so it starts at once.
    auto& other = world.GetScene().CreateObject("Trail").AddComponent<ParticleSystem>();
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, TheRateEmitsItsParticlesPerSecondOfPlayback) {
    system.Emission().RateOverTime = 25;
    system.Play();
    Frames(50);
    int born = system.ParticleCount();
    // One second at 25 per second, with one particle of slack for where the first birth falls and
    // for rounding.
    EXPECT_NEAR(born, 25, 1);
    system.Emission().Enabled = false;  // the switch stops births; the living carry on
    // Another second, which would have brought 25 more births. The 10 s lifetime keeps the count
    // from falling meanwhile.
    Frames(50);
    EXPECT_EQ(system.ParticleCount(), born);
    EXPECT_TRUE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    // Lies between 24 and 25 steps, 0.48 and 0.50 s, so rounding in the summed age cannot shift
    // the frame of death.
    system.Main().StartLifetime = 0.49f;
    Burst(4);
    system.Play();
    Frames(25);  // born in the first frame, aged in the 24 after it: 0.48 s
    EXPECT_EQ(system.ParticleCount(), 4);
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ARunThatDoesNotLoopStopsPlayingOnceItsLastParticleIsGone) {
    system.Main().Duration = 0.2f;
    system.Main().Looping = false;
    system.Main().StartLifetime = 0.49f;
    Burst(2);
    system.Play();
    Frames(20);  // past the duration, particles still alive
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 2);
    // Takes the age from 0.38 to 0.58 s, past the lifetime.
    Frames(10);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
    system.Play();  // a new run, with its burst again
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 2);
}

TEST_F(ParticleSystemTest, ALoopingRunRepeatsItsBurstsEveryCycle) {
    system.Main().Duration = 0.5f;
    // Halfway between the frame times 0.10 and 0.12, so rounding cannot change which frame fires
    // it.
    Burst(1, 0.11f);
    system.Play();
    Frames(5);  // playback 0 .. 0.1
    EXPECT_EQ(system.ParticleCount(), 0);
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 1);
    // The second cycle starts at 0.5 s, so its burst is due at 0.61 s, within the 31st frame. The
    // first particle is still alive and counts too.
    Frames(25);
    EXPECT_EQ(system.ParticleCount(), 2);
}

TEST_F(ParticleSystemTest, StoppingLeavesTheParticlesToPlayOutOrClearsThem) {
    Burst(3);
    system.Play();
    Frames(1);
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    Frames(5);
    EXPECT_EQ(system.ParticleCount(), 3);
    // Plain Stop only ends emission; this behaviour also removes the living at once, without a
    // frame.
    system.Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, TheGravityModifierScalesThePhysicsWorldsGravity) {
    physics.SetGravity({0, -10, 0});
    system.Main().StartSpeed = 0;
    system.Main().GravityModifier = 0.5f;
    Burst(1);
    system.Play();
    Frames(1 + 10);
    // Half of -10 over ten steps: -5 * 0.2 = -1. The frame of birth adds no fall.
    EXPECT_NEAR(system.Particles()[0].Velocity.y, -5 * 10 * kFrame, 1e-4f);
}

TEST_F(ParticleSystemTest, ParticlesFollowScaledTime) {
    system.Main().StartSpeed = 1;
    Burst(1);
    system.Play();
    Frames(1);
    // Frames still run at scale 0, but they add no time. The particle was born in the frame
    // before, so it is still at the emitter.
    world.GetTime().SetTimeScale(0);
    Frames(10);
    EXPECT_NEAR(system.Particles()[0].Position.z, 0, 1e-6f);
    world.GetTime().SetTimeScale(0.5f);
    Frames(10);
    EXPECT_NEAR(system.Particles()[0].Position.z, 0.5f * 10 * kFrame, 1e-5f);
}

TEST_F(ParticleSystemTest, ANewStartColourReachesOnlyParticlesBornAfterIt) {
    Burst(1);
    Burst(1, 0.11f);
    system.Play();
    Frames(1);
    // The first particle is already born; the second, due at 0.11 s, is not.
    system.Main().StartColor = glm::vec4(0, 1, 0, 1);
    Frames(10);
    ASSERT_EQ(system.ParticleCount(), 2);
    // Older particles come first in the list, and white is the default start colour.
    EXPECT_EQ(system.Particles()[0].Color, glm::vec4(1));
    EXPECT_EQ(system.Particles()[1].Color, glm::vec4(0, 1, 0, 1));
}

TEST_F(ParticleSystemTest, MaxParticlesCapsBirthsAndGetParticlesCopiesWhatFits) {
    system.Main().MaxParticles = 6;
    Burst(10);
    system.Play();
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 6);
    std::array<Particle, 4> few;
    // The result is how many were copied: the smaller of the 6 alive and the room in the buffer.
    EXPECT_EQ(system.GetParticles(few), 4);
    std::array<Particle, 8> many;
    EXPECT_EQ(system.GetParticles(many), 6);
    EXPECT_EQ(many[5].Position, system.Particles()[5].Position);
}

TEST_F(ParticleSystemTest, DirectionsStayWithinTheShapesCone) {
    for (float angle : {30.0f, 180.0f}) {
        SCOPED_TRACE(angle);
        // Removes the particles of the previous angle, which would otherwise be measured again.
        system.Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
        system.Shape().Angle = angle;
        system.Main().StartSpeed = 2;
        system.Emit(200);
        float lowest = 1;
        for (const Particle& p : system.Particles()) {
            EXPECT_NEAR(glm::length(p.Velocity), 2, 1e-4f);
            // Forward is +Z and the speed is 2, so z / 2 is the cosine of the angle from forward:
            // for 30 degrees it must be at least 0.866.
            lowest = std::min(lowest, p.Velocity.z / 2);
        }
        EXPECT_GE(lowest, std::cos(glm::radians(angle)) - 1e-5f);
        EXPECT_LT(lowest, std::cos(glm::radians(angle)) + 0.2f) << "the cone is filled to its rim";
    }
}

TEST(LifetimeCurve, JoinsItsKeysByStraightLinesAndHoldsTheEnds) {
    Curve size;
    // Two keys at one age make a step: just below 0.6 the value still runs towards 3, and 0.6
    // itself takes the later key. At 0.59 that gives 1 + 2 * 0.39 / 0.4 = 2.95.
    size.Keys = {{0.2f, 1}, {0.6f, 3}, {0.6f, 0}, {1, 2}};  // a drop at 0.6
    struct Case {
        float Age;
        float Expected;
    };
    for (Case c : {Case{0, 1}, {0.4f, 2}, {0.59f, 2.95f}, {0.6f, 0}, {0.8f, 1}, {1, 2}, {1.5f, 2}}) {
        EXPECT_NEAR(size.Evaluate(c.Age), c.Expected, 1e-5f) << "at " << c.Age;
    }
    EXPECT_EQ(Curve().Evaluate(0.3f), 1) << "no keys change nothing";
    EXPECT_EQ(Gradient().Evaluate(0.3f), glm::vec4(1));
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifetimeScaleTheStartValuesByAge) {
    // With a life of 1 s, the age in seconds is also the normalised age.
    system.Main().StartLifetime = 1;
    system.Main().StartColor = glm::vec4(1, 0.5f, 1, 1);
    system.Main().StartSize = 2;
    system.OverLifetime().Color.Keys = {
        {0, glm::vec4(1)}, {0.5f, glm::vec4(1, 1, 0, 0.5f)}, {1, glm::vec4(0)}};
    system.OverLifetime().Size.Keys = {{0, 0.5f}, {1, 1.5f}};
    Burst(1);
    system.Play();
    struct Case {
        int Frames;  // run before the check; the first one is the frame of birth, then 0.02 s each
        glm::vec4 Color;
        float Size;
    };
    // Checks ages 0, 0.5 and 0.98. At 0.98, 4 percent of the middle key is left, so green is 0.5 *
    // 0.04 = 0.02, and the size is 2 * 1.48 = 2.96. One more step would bring the age to 1, the
    // end of its life.
    for (Case c :
         {Case{1, {1, 0.5f, 1, 1}, 1}, {25, {1, 0.5f, 0, 0.5f}, 2}, {24, {0.04f, 0.02f, 0, 0.02f}, 2.96f}}) {
        Frames(c.Frames);
        const Particle& p = system.Particles()[0];
        EXPECT_NEAR(glm::distance(p.Color, c.Color), 0, 1e-4f) << "at age " << p.NormalizedAge();
        EXPECT_NEAR(p.Size, c.Size, 1e-4f);
        // The start values stay as they were at birth: factors apply to them afresh, so they do
        // not pile up from frame to frame.
        EXPECT_EQ(p.StartColor, glm::vec4(1, 0.5f, 1, 1));
        EXPECT_EQ(p.StartSize, 2);
    }
}

TEST_F(ParticleSystemTest, ParticlesTurnFromTheirStartRotationAtTheirAngularVelocity) {
    system.Main().StartRotation = 30;
    system.OverLifetime().AngularVelocity = -90;
    Burst(1);
    system.Play();
    Frames(1 + 10);
    // 30 - 90 * 0.2 = 12 degrees.
    EXPECT_NEAR(system.Particles()[0].Rotation, 30 - 90 * 10 * kFrame, 1e-4f);
}

TEST_F(ParticleSystemTest, RangesPickEachParticlesStartValuesBetweenTheirEnds) {
    const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 0.5f);
    system.Main().StartColor = {red, blue};
    system.Main().StartSize = {0.5f, 1.5f};
    system.Main().StartSpeed = {2, 3};
    system.Main().StartRotation = {0, 360};
    // No frame runs after this, so the values read below are those of birth.
    system.Emit(200);
    float lowest = 1, highest = 0;
    for (const Particle& p : system.Particles()) {
        // The blue channel is 0 in one end and 1 in the other, so it equals the mixing factor. The
        // other channels, alpha included, must follow the same factor.
        float t = p.Color.b;  // how far along from red to blue
        EXPECT_NEAR(glm::distance(p.Color, glm::mix(red, blue, t)), 0, 1e-5f) << "on the line between";
        lowest = std::min(lowest, t);
        highest = std::max(highest, t);
        EXPECT_GE(p.Size, 0.5f);
        EXPECT_LE(p.Size, 1.5f);
        EXPECT_GE(glm::length(p.Velocity), 2 - 1e-4f);
        EXPECT_LE(glm::length(p.Velocity), 3 + 1e-4f);
    }
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.9f);
    EXPECT_NE(system.Particles()[0].Rotation, system.Particles()[1].Rotation);
}

TEST_F(ParticleSystemTest, DragSlowsParticlesEveryStep) {
    system.Main().StartSpeed = 10;
    system.OverLifetime().Drag = 5;
    Burst(1);
    system.Play();
    Frames(1 + 10);
    // Each step divides the speed by 1 + 5 * 0.02 = 1.1, so ten steps leave 10 / 2.594 = 3.86.
    EXPECT_NEAR(system.Particles()[0].Velocity.z, 10 * std::pow(1 / (1 + 5 * kFrame), 10.0f), 1e-4f);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheEmitterAndWorldParticlesStay) {
    physics.SetGravity({0, -10, 0});
    system.Main().StartSpeed = 0;
    system.Main().GravityModifier = 1;
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        SCOPED_TRACE(static_cast<int>(space));
        // Without this the second pass would read the first pass's particle at index 0.
        system.Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
        system.Main().Space = space;
        object.GetTransform().SetPosition({1, 0, 0});
        object.GetTransform().SetEulerAngles({0, 0, 90});  // the emitter's +X points up
        system.Emit(1);
        // Moved after the birth: a world particle keeps x 1, while a local one is carried along to
        // x 5.
        object.GetTransform().SetPosition({5, 0, 0});
        Frames(1);
        const Particle& p = system.Particles()[0];
        // Positions are kept in the simulation space, so they have to be brought to the world
        // before both cases can be checked alike.
        glm::vec3 world = glm::vec3(system.SimulationToWorld() * glm::vec4(p.Position, 1));
        bool local = space == SimulationSpace::Local;
        EXPECT_NEAR(world.x, local ? 5 : 1, 1e-4f);
        // Gravity pulls down the world either way: along the emitter's -X in its own axes.
        glm::vec3 fall = local ? glm::vec3(-10 * kFrame, 0, 0) : glm::vec3(0, -10 * kFrame, 0);
        EXPECT_NEAR(glm::distance(p.Velocity, fall), 0, 1e-4f);
    }
}

}  // namespace
}  // namespace tb::particles
