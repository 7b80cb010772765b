/*
 * Checks the property block that hands particle positions, sizes and a count to the renderer.
 * Tests emit particles, step a frame so that the manager refreshes the block, and read the values
 * back by property id. Enabling the manager gives the block with a count of zero, the arrays
 * follow with the next frame, and disabling removes it.
 */
#include <gtest/gtest.h>

#include "AssetPacks/InkSystem/Metaballs/Scripts/MetaballParticleManager.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/PropertyToID.h"

namespace {

using tb::render::PropertyToID;

// A still system of particles that grow 0.01 per index, and its renderer; no GPU needed, the block
// is only read back.
class MetaballParticleManagerTest : public testing::Test {
protected:
    // The particles have no start speed, so they stay at the object's position, where the first
    // one is looked for. The limit of 400 leaves room for the 300 that overrun the arrays.
    MetaballParticleManagerTest() {
        system.Main().PlayOnAwake = false;
        system.Main().StartSpeed = 0;
        system.Main().MaxParticles = 400;
        object.GetTransform().SetPosition({1, 2, 3});
        world.GetScene().Register(object);
    }

    void Emit(int count) {
        for (int i = 0; i < count; ++i) {
            // The size is set anew before each single emission from the number already alive: the
            // first particle gets 0.01, the third 0.03. An entry's size therefore tells which
            // particle it holds.
            system.Main().StartSize = 0.01f * float(system.ParticleCount() + 1);
            system.Emit(1);
        }
    }
    // Only valid while the manager is enabled; without a block this would dereference null.
    const tb::render::PropertyValues& Block() { return *renderer.PropertyBlock(); }

    tb::World world;
    tb::physics::PhysicsWorld& physics = tb::physics::PhysicsWorld::Of(world);
    tb::app::HeadlessRunner runner{world, 0.02f};
    // Declaration order matters: the object comes before its components, and the system before the
    // manager that takes its address.
    tb::GameObject& object = world.GetScene().CreatePending("Ink");
    tb::particles::ParticleSystem& system = object.AddComponent<tb::particles::ParticleSystem>();
    tb::particles::ParticleSystemRenderer& renderer = object.AddComponent<tb::particles::ParticleSystemRenderer>();
    MetaballParticleManager& manager = object.AddComponent<MetaballParticleManager>(&system);
};

TEST_F(MetaballParticleManagerTest, TheArraysHoldAtMost256EntriesWhileTheCountIsTheLiveOne) {
    ASSERT_NE(renderer.PropertyBlock(), nullptr) << "given when enabled";
    EXPECT_EQ(Block().GetInt(PropertyToID("_NumParticles")), 0);
    for (int count : {0, 3, 256, 300}) {
        SCOPED_TRACE(count);
        system.Clear();
        Emit(count);
        runner.Run(1);
        EXPECT_EQ(Block().GetInt(PropertyToID("_NumParticles")), count);
        auto positions = Block().GetVectorArray(PropertyToID("_ParticlesPos"));
        auto sizes = Block().GetFloatArray(PropertyToID("_ParticlesSize"));
        ASSERT_EQ(positions.size(), 256u);
        ASSERT_EQ(sizes.size(), 256u);
        // With no particles the arrays still have 256 entries, but there is no last particle to
        // look at; the index would be -1.
        if (count == 0) continue;
        EXPECT_EQ(positions[0], glm::vec4(1, 2, 3, 0)) << "world positions, w = 0";
        // For 300 particles the last entry is 255 with size 2.56, so the first 256 are kept and
        // the rest dropped, while the count still says 300.
        int last = std::min(count, 256) - 1;
        EXPECT_NEAR(sizes[last], 0.01f * float(last + 1), 1e-6f);
    }
}

TEST_F(MetaballParticleManagerTest, DisablingTakesTheBlockAwayAndEnablingStartsOverFromNone) {
    Emit(5);
    runner.Run(1);
    manager.SetEnabled(false);
    EXPECT_EQ(renderer.PropertyBlock(), nullptr);
    EXPECT_EQ(manager.PropertyBlock(), nullptr);
    manager.SetEnabled(true);
    EXPECT_EQ(Block().GetInt(PropertyToID("_NumParticles")), 0);
    EXPECT_TRUE(Block().GetVectorArray(PropertyToID("_ParticlesPos")).empty());
    // The object is destroyed while the manager is enabled and its block is in use. Nothing is
    // read afterwards; the frame just has to complete.
    world.GetScene().Destroy(object);
    runner.Run(1);
}

}  // namespace
