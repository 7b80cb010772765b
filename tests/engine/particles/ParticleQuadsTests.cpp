/*
 * Tests of the quads that a particle renderer builds for a viewer: their corners, texture
 * coordinates and colours, the stretch along the velocity, their order, and the matrix that places
 * them. A test emits particles one at a time with EmitAt and calls BuildQuads straight away. No
 * frame runs in between, so the particles are still where they were born and the corners can be
 * worked out by hand. A particle takes four vertices in a row, which is how the tests find their
 * way in a batch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace tb::particles {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    // The tolerance applies to the distance between the points, not to each axis on its own.
    EXPECT_NEAR(glm::distance(actual, expected), 0, 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Needs the four vertices of one quad; their mean is the middle of the quad, where the particle
// is.
glm::vec3 Centre(std::span<const render::QuadVertex> quad) {
    return (quad[0].Position + quad[1].Position + quad[2].Position + quad[3].Position) / 4.0f;
}

// Particles placed one by one where the test puts the emitter; they stand still unless given a speed.
class ParticleQuadsTest : public testing::Test {
protected:
    ParticleQuadsTest() {
        system.Main().PlayOnAwake = false;
        system.Main().StartSpeed = 0;
        system.Shape().Angle = 0;
        // The object was created pending, so PlayOnAwake is already off when it goes live.
        world.GetScene().Register(object);
    }

    void EmitAt(glm::vec3 position, float speed = 0) {
        object.GetTransform().SetPosition(position);
        // The speed is read when a particle is emitted, so those already out keep the one they
        // were given.
        system.Main().StartSpeed = speed;
        system.Emit(1);
    }
    // A viewer turned by the Euler angles, the way a camera's transform gives it.
    static render::QuadView ViewFrom(glm::vec3 position, glm::vec3 euler) {
        glm::quat turn = QuatFromEuler(euler);
        return {position, turn * kRight, turn * kUp, turn * kForward};
    }

    World world;
    GameObject& object = world.GetScene().CreatePending("Sparks");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    ParticleSystemRenderer& renderer = object.AddComponent<ParticleSystemRenderer>();
};

TEST_F(ParticleQuadsTest, BillboardsFaceTheViewerAtTheParticlesSizeTurnedByItsRotation) {
    system.Main().StartSize = 2;
    system.Main().StartColor = glm::vec4(1, 0.5f, 0.25f, 0.8f);
    EmitAt({1, 2, 3});
    // Applies to the second particle only, so a single batch holds an upright quad and a turned
    // one.
    system.Main().StartRotation = 90;
    EmitAt({1, 2, 3});
    render::QuadView view = ViewFrom({0, 5, -10}, {20, 40, 0});
    render::QuadBatch batch = renderer.BuildQuads(view);
    ASSERT_EQ(batch.Vertices.size(), 8u);
    EXPECT_EQ(batch.Model, glm::mat4(1)) << "world-space particles are built in the world";
    EXPECT_EQ(batch.QuadMaterial, nullptr);

    glm::vec3 p(1, 2, 3), r = view.Right, u = view.Up;
    // A size of 2 puts each corner one unit along Right and one along Up from the particle,
    // starting at the bottom left and going counter-clockwise.
    const glm::vec3 upright[] = {p - r - u, p + r - u, p + r + u, p - r + u};
    // A quarter turn counter-clockwise: the bottom-left corner goes to the bottom right.
    const glm::vec3 turned[] = {p + r - u, p + r + u, p - r + u, p - r - u};
    const glm::vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both particles are at the same point and come in birth order: vertices 0 to 3 are the
    // upright quad, 4 to 7 the turned one.
    for (int i = 0; i < 4; ++i) {
        ExpectNear(batch.Vertices[i].Position, upright[i], "upright corner");
        ExpectNear(batch.Vertices[4 + i].Position, turned[i], "turned corner");
        EXPECT_EQ(batch.Vertices[i].Uv, uvs[i]);
        EXPECT_EQ(batch.Vertices[i].Color, glm::vec4(1, 0.5f, 0.25f, 0.8f));
        // Corners that lie in the plane through the particle at right angles to the view direction
        // have no offset along Forward.
        EXPECT_NEAR(glm::dot(batch.Vertices[i].Position - p, view.Forward), 0, 1e-5f) << "faces the viewer";
    }
}

TEST_F(ParticleQuadsTest, StretchedQuadsRunAlongTheVelocityAsTheViewerSeesIt) {
    renderer.Settings.Mode = ParticleRenderMode::Stretched;
    renderer.Settings.LengthScale = 2;
    renderer.Settings.VelocityScale = 0.5f;
    object.GetTransform().SetEulerAngles({0, 90, 0});  // flies along +X
    EmitAt({0, 0, 5}, 4);
    object.GetTransform().SetEulerAngles({0, 0, 0});  // flies straight at... away from the viewer
    EmitAt({0, 0, 5}, 4);
    render::QuadBatch batch = renderer.BuildQuads(render::QuadView{});
    ASSERT_EQ(batch.Vertices.size(), 8u);
    // Size 1 wide; 1 · 2 + 4 · 0.5 = 4 long, centred on the particle; the texture's v runs forward.
    const glm::vec3 sideways[] = {{-2, 1, 5}, {-2, -1, 5}, {2, -1, 5}, {2, 1, 5}};
    for (int i = 0; i < 4; ++i) {
        // The y values above are halved here: a width of 1 reaches 0.5 to either side, so (-2, 1,
        // 5) becomes (-2, 0.5, 5).
        glm::vec3 expected = sideways[i] * glm::vec3(1, 0.5f, 1);
        ExpectNear(batch.Vertices[i].Position, expected, "stretched corner");
    }
    // Seen from behind, the flight has no direction on the screen to stretch along. From corner 0
    // to corner 2 the quad measures 1 by 1, its plain size.
    ExpectNear(batch.Vertices[6].Position - batch.Vertices[4].Position, {1, 1, 0},
               "along the line of sight it stays a billboard");
}

TEST_F(ParticleQuadsTest, AlphaQuadsComeFarthestFirstAndAdditiveOnesInBirthOrder) {
    EmitAt({0, 0, 2});
    EmitAt({0, 0, 9});
    EmitAt({0, 0, 5});
    struct Case {
        render::BlendMode Blend;
        float Depths[3];
    };
    // Alpha blending covers what is already drawn, so the far particles must come first: births at
    // 2, 9, 5 are drawn as 9, 5, 2. Additive colours sum to the same result in whatever order, so
    // no sorting is needed.
    for (Case c : {Case{render::BlendMode::Alpha, {9, 5, 2}}, Case{render::BlendMode::Additive, {2, 9, 5}}}) {
        renderer.Settings.Blend = c.Blend;
        render::QuadBatch batch = renderer.BuildQuads(render::QuadView{});
        EXPECT_EQ(batch.Blend, c.Blend);
        ASSERT_EQ(batch.Vertices.size(), 12u);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(Centre(batch.Vertices.subspan(i * 4, 4)).z, c.Depths[i], 1e-5f);
    }
}

TEST_F(ParticleQuadsTest, LocalParticlesAreBuiltInTheEmittersUnitsAndPlacedByItsTransform) {
    system.Main().Space = SimulationSpace::Local;
    object.GetTransform().SetEulerAngles({0, 0, 30});
    object.GetTransform().SetLocalScale(glm::vec3(3));
    EmitAt({4, 0, 0});
    // Viewer and emitter are turned differently, so a quad that followed the emitter's turn and
    // not the viewer would miss the corner expected below.
    render::QuadView view = ViewFrom({0, 0, -10}, {0, 10, 0});
    render::QuadBatch batch = renderer.BuildQuads(view);
    ASSERT_EQ(batch.Vertices.size(), 4u);
    EXPECT_EQ(batch.Model, object.GetTransform().LocalToWorld());
    // The vertices are in the emitter's units; the batch's matrix takes them into the world.
    glm::vec3 corner = glm::vec3(batch.Model * glm::vec4(batch.Vertices[2].Position, 1));
    // Vertex 2 is the top right corner: half of size 1, times the scale of 3, is 1.5 along the
    // viewer's Right and Up.
    ExpectNear(corner, glm::vec3(4, 0, 0) + 1.5f * (view.Right + view.Up), "a size of 1 is 3 in the world");
}

TEST_F(ParticleQuadsTest, ARendererWithoutASystemOrParticlesHasNothingToDraw) {
    EXPECT_TRUE(renderer.BuildQuads(render::QuadView{}).Vertices.empty());
    // The first check had a system without particles; this object has no system at all.
    GameObject& bare = world.GetScene().CreateObject("Bare");
    auto& lonely = bare.AddComponent<ParticleSystemRenderer>();
    EXPECT_TRUE(lonely.BuildQuads(render::QuadView{}).Vertices.empty());
}

}  // namespace
}  // namespace tb::particles
