/*
 * Tests of particles that collide with box floors: where they hit, how they bounce, which layers
 * count, and how the hits are reported. The fixture's emitter points down and emits on demand, so
 * a test lays floors, lets drops go just above them and runs frames. During a frame the system
 * moves the drops and calls OnParticleCollision on the emitter's components. HitLog is one of
 * these and copies the events inside the call, because they are gone once the frame is over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace tb::particles {
namespace {

// At 5 units a second a drop moves 0.1 per frame, so one let go at a height of 0.05 reaches the
// floor in the first frame, and one that meets nothing ends at -0.05.
constexpr float kCollisionFrame = 1.0f / 50.0f;

// Writes down every collision message its object gets, with the events of that object.
class HitLog : public Component {
public:
    struct Entry {
        GameObject* Other;
        std::vector<ParticleCollisionEvent> Events;
    };
    std::vector<Entry> Entries;

    void OnParticleCollision(GameObject& other) override {
        Entry entry{&other, {}};
        // The system keeps the events by the object that was hit, so the log has to ask for those
        // of this one.
        int count = GetComponent<ParticleSystem>()->GetCollisionEvents(other, entry.Events);
        EXPECT_EQ(count, int(entry.Events.size()));
        Entries.push_back(std::move(entry));
    }
};

// Drops fall straight down at 5 units a second onto floors whose tops are at y = 0.
class ParticleCollisionTest : public testing::Test {
protected:
    ParticleCollisionTest() {
        // Without gravity the speed of 5 stays as it is until a hit, which keeps the expected
        // velocities exact.
        physics.SetGravity(glm::vec3(0));
        system.Main().PlayOnAwake = false;
        system.Main().StartLifetime = 10;
        system.Main().StartSpeed = 5;
        system.Emission().RateOverTime = 0;
        system.Shape().Angle = 0;
        system.Collision().Enabled = true;
        emitter.GetTransform().SetPosition({0, 1, 0});
        emitter.GetTransform().SetEulerAngles({90, 0, 0});  // forward is down
        // Comes last because the emitter was created pending: its settings, PlayOnAwake among
        // them, are in place before it goes live.
        world.GetScene().Register(emitter);
    }

    GameObject& Floor(const std::string& name, glm::vec3 centre, int layer = 0) {
        GameObject& floor = world.GetScene().CreateObject(name);
        floor.SetLayer(layer);
        // The box is 1 high, so half a unit down puts its top at the given point. It is 2 wide: a
        // floor at x = -3 covers -4 to -2.
        floor.GetTransform().SetPosition(centre - glm::vec3(0, 0.5f, 0));
        floor.AddComponent<physics::BoxCollider>(glm::vec3(2, 1, 2));
        return floor;
    }
    // One drop from each place, all at once.
    void Drop(std::initializer_list<glm::vec3> places) {
        for (glm::vec3 place : places) {
            emitter.GetTransform().SetPosition(place);
            system.Emit(1);
        }
    }
    void Frames(int count) { runner.Run(count); }

    // Comes first because the members below are built from it, in the order they are written.
    World world;
    physics::PhysicsWorld& physics = physics::PhysicsWorld::Of(world);
    app::HeadlessRunner runner{world, kCollisionFrame};
    GameObject& emitter = world.GetScene().CreatePending("Drops");
    ParticleSystem& system = emitter.AddComponent<ParticleSystem>();
    HitLog& log = emitter.AddComponent<HitLog>();
};

TEST_F(ParticleCollisionTest, EachObjectHitIsToldOnceAFrameWithAllItsHits) {
    GameObject& left = Floor("Left", {-3, 0, 0});
    GameObject& right = Floor("Right", {3, 0, 0});
    // In this order the drops land on Left, Right, Left, Left and nothing, since the floors cover
    // x from -4 to -2 and from 2 to 4. Left is therefore told first, with three events.
    Drop({{-3.5f, 0.05f, 0}, {3, 0.05f, 0.5f}, {-2.5f, 0.05f, -0.5f}, {-3, 0.05f, 0.2f}, {0, 0.05f, 0}});
    Frames(1);  // 0.1 down: all but the one between the floors land
    ASSERT_EQ(log.Entries.size(), 2u);
    EXPECT_EQ(log.Entries[0].Other, &left) << "in the order of the first hits";
    EXPECT_EQ(log.Entries[1].Other, &right);
    ASSERT_EQ(log.Entries[0].Events.size(), 3u);
    const ParticleCollisionEvent& first = log.Entries[0].Events[0];
    EXPECT_NEAR(glm::distance(first.Intersection, glm::vec3(-3.5f, 0, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(first.Normal, glm::vec3(0, 1, 0)), 0, 1e-4f);
    // The velocity of the arrival, before the bounce changes it.
    EXPECT_NEAR(glm::distance(first.Velocity, glm::vec3(0, -5, 0)), 0, 1e-4f);
    EXPECT_EQ(&first.ColliderComponent->GetGameObject(), &left);
    // This is the fourth drop, the third to land on Left, so the events keep the order in which
    // the drops were emitted.
    EXPECT_NEAR(log.Entries[0].Events[2].Intersection.z, 0.2f, 1e-4f);
    EXPECT_EQ(log.Entries[1].Events.size(), 1u);

    // Starts with one entry to show that the call empties the list even when it has nothing to put
    // in.
    std::vector<ParticleCollisionEvent> after{ParticleCollisionEvent{}};
    EXPECT_EQ(system.GetCollisionEvents(left, after), 0) << "hits are told, then forgotten";
    EXPECT_TRUE(after.empty());
}

TEST_F(ParticleCollisionTest, AHitPutsTheParticleOnTheSurfaceAndBouncesIt) {
    Floor("Floor", {0, 0, 0});
    struct Case {
        float Bounce, Dampen, LifetimeLoss;
        float UpSpeed;  // after the hit
        int Alive;
    };
    // The speed after a hit is 5 times Bounce, less the Dampen share: the third case gives 5 · 0.5
    // · 0.8 = 2. A LifetimeLoss of 1 takes the whole life, so the last case leaves no drop to look
    // at.
    for (Case c : {Case{1, 0, 0, 5, 1}, {0, 0, 0, 0, 1}, {0.5f, 0.2f, 0, 2, 1}, {1, 0, 1, 0, 0}}) {
        SCOPED_TRACE(c.Bounce);
        // Removes the drop of the case before, so Particles()[0] is the new one. The log is not
        // cleared and adds up over the cases.
        system.Clear();
        system.Collision().Bounce = c.Bounce;
        system.Collision().Dampen = c.Dampen;
        system.Collision().LifetimeLoss = c.LifetimeLoss;
        Drop({{0, 0.05f, 0}});
        Frames(1);
        ASSERT_EQ(system.ParticleCount(), c.Alive);
        if (!c.Alive) continue;
        const Particle& drop = system.Particles()[0];
        EXPECT_NEAR(drop.Position.y, 0, 0.01f) << "on the surface, not through it";
        EXPECT_GE(drop.Position.y, 0);
        EXPECT_NEAR(drop.Velocity.y, c.UpSpeed, 1e-4f);
    }
    EXPECT_EQ(log.Entries.size(), 4u) << "a drop that dies of its hit still tells it";
}

TEST_F(ParticleCollisionTest, OnlyTheChosenLayersAreHitAndOffCollisionsNothingIs) {
    Floor("Ignored", {-3, 0, 0}, 5);
    Floor("Seen", {3, 0, 0}, 6);
    // One bit for each layer: bit 6 is set and bit 5 is not, so the floor on layer 5 is passed
    // through.
    system.Collision().CollidesWith = 1u << 6;
    Drop({{-3, 0.05f, 0}, {3, 0.05f, 0}});
    Frames(1);
    ASSERT_EQ(log.Entries.size(), 1u);
    EXPECT_EQ(log.Entries[0].Other->Name(), "Seen");

    // The two earlier drops have to go, because the last check reads the first particle.
    system.Clear();
    system.Collision().Enabled = false;
    Drop({{3, 0.05f, 0}});
    Frames(1);
    EXPECT_EQ(log.Entries.size(), 1u);
    EXPECT_LT(system.Particles()[0].Position.y, 0) << "falls through";
}

TEST_F(ParticleCollisionTest, ALocalSpaceSystemCollidesWhereItsParticlesAreInTheWorld) {
    GameObject& floor = Floor("Floor", {4, 0, 0});
    system.Main().Space = SimulationSpace::Local;
    emitter.GetTransform().SetPosition({4, 0.05f, 0});
    emitter.GetTransform().SetLocalScale(glm::vec3(2));
    system.Emit(1);
    Frames(1);
    ASSERT_EQ(log.Entries.size(), 1u);
    EXPECT_EQ(log.Entries[0].Other, &floor);
    EXPECT_NEAR(glm::distance(log.Entries[0].Events[0].Intersection, glm::vec3(4, 0, 0)), 0, 1e-4f);
    // The emitter's forward is down, so height in the world lies along local z, and a scale of 2
    // halves it: 0.05 above the floor is 0.025 in local units.
    EXPECT_NEAR(system.Particles()[0].Position.z, 0.025f, 0.005f) << "back on the surface, in local units";
}

TEST_F(ParticleCollisionTest, AThrowingHandlerStopsNeitherTheOthersNorTheSimulation) {
    struct Thrower : Component {
        void OnParticleCollision(GameObject&) override { throw std::runtime_error("broken"); }
    };
    // Added after the log: the log still hears of both floors.
    emitter.AddComponent<Thrower>();
    Floor("Left", {-3, 0, 0});
    Floor("Right", {3, 0, 0});
    Drop({{-3, 0.05f, 0}, {3, 0.05f, 0}});
    Frames(1);
    EXPECT_EQ(log.Entries.size(), 2u);
    // A second frame shows that the system still runs after the exceptions and has kept both
    // drops.
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 2);
}

TEST_F(ParticleCollisionTest, AHandlerMayDestroyWhatWasHitAndItsOwnEmitter) {
    struct Wrecker : Component {
        // Points to a counter outside, because the component is destroyed along with the emitter
        // before the count is read.
        int* Calls = nullptr;
        void OnParticleCollision(GameObject& other) override {
            ++*Calls;
            GetScene().Destroy(other);
            // Called once for each floor, so the emitter is destroyed twice in one frame. It must
            // still get the second message, so destruction may not take effect during the calls.
            GetScene().Destroy(GetGameObject());
        }
    };
    int calls = 0;
    emitter.AddComponent<Wrecker>().Calls = &calls;
    GameObject& left = Floor("Left", {-3, 0, 0});
    Floor("Right", {3, 0, 0});
    // Weak references, since the plain ones may not be used once the objects are gone.
    WeakRef<GameObject> hit = &left, self = &emitter;
    Drop({{-3, 0.05f, 0}, {3, 0.05f, 0}});
    Frames(1);
    EXPECT_EQ(calls, 2) << "the frame's messages all go out";
    EXPECT_FALSE(hit.Alive());
    EXPECT_FALSE(self.Alive());
    // The world has to keep running without the emitter and the floors.
    Frames(2);
}

}  // namespace
}  // namespace tb::particles
