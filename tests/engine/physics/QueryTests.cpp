/*
 * Checks what ray and sphere casts report: the hit point, distance, normal, collider, triangle and
 * texture coordinate, and which layers they see. Many tests change a transform, layer or mesh and
 * cast at once without a step between, so the answers must reflect the current state and not that
 * of the last step. The resting ball test instead casts after each of many steps, over a box and
 * over a mesh.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace tb::physics::test {
namespace {

using QueryTest = PhysicsTest;

const uint32_t kGround = Layers::MaskOf(kGroundLayer);

TEST_F(QueryTest, RaycastReportsTheNearestSurfaceWithinReach) {
    GameObject& ground = Ground();
    Ball({0, 3, 0});
    // The direction has length 2, yet the distance below is 5: distances are in world units,
    // whatever the length of the direction. The mask makes the ray pass the ball that hangs in its
    // way.
    auto hit = physics.Raycast({0, 5, 0}, {0, -2, 0}, 10, kGround);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Point.y, 0, 1e-5f);
    EXPECT_NEAR(hit->Distance, 5, 1e-4f);
    EXPECT_NEAR(hit->Normal.y, 1, 1e-5f);
    EXPECT_EQ(hit->Collider, ground.GetComponent<BoxCollider>());
    // A box has no texture coordinates or triangles to report, so its hits carry zero and -1.
    EXPECT_EQ(hit->TextureCoord, glm::vec2(0));
    EXPECT_EQ(hit->TriangleIndex, -1);

    // Without a mask the ball is hit first. Its top is at 3 + 0.5, so the ray travels 5 - 3.5 =
    // 1.5.
    auto ball = physics.Raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(ball);
    EXPECT_EQ(&ball->Collider->GetGameObject(), world.GetScene().Find("Ball"));
    EXPECT_NEAR(ball->Distance, 1.5f, 1e-4f);

    // The ground is 5 away, so a reach of 4.9 misses it. A ray pointing up misses too, and a zero
    // direction gives no hit.
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 4.9f, kGround));
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, 1, 0}, 100, kGround));
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, 0, 0}, 100, kGround));
}

TEST_F(QueryTest, SphereCastStopsWhereTheSphereFirstTouches) {
    Ground();
    auto hit = physics.SphereCast({2, 5, 1}, 0.5f, {0, -1, 0}, 10, kGround);
    ASSERT_TRUE(hit);
    // The distance is how far the centre travels, 5 - 0.5 = 4.5, while the point lies on the
    // ground's surface. That is why a reach of 4.4 finds nothing.
    EXPECT_NEAR(hit->Distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->Point.x, 2, 1e-3f);
    EXPECT_NEAR(hit->Point.y, 0, 1e-3f);
    EXPECT_NEAR(hit->Normal.y, 1, 1e-3f);
    EXPECT_FALSE(physics.SphereCast({2, 5, 1}, 0.5f, {0, -1, 0}, 4.4f, kGround));
}

// The paint probe looks only at "Paintable"; a segment moved onto that layer is seen by the very next
// cast, and one moved off it is not.
TEST_F(QueryTest, CastsSeeLayersAsTheyAreNow) {
    world.GetLayers().SetName(10, "Paintable");
    world.GetLayers().SetName(11, "NonPaintable");
    GameObject& segment = Ground();
    segment.SetLayer(11);
    const uint32_t paintable = world.GetLayers().GetMask({"Paintable"});
    // The mask stays the same throughout and no step runs between the casts, so only the segment's
    // current layer can change the answer.
    auto castBoth = [&] {
        return std::pair{physics.Raycast({0, 1, 0}, {0, -1, 0}, 2, paintable).has_value(),
                         physics.SphereCast({0, 1, 0}, 0.5f, {0, -1, 0}, 2, paintable).has_value()};
    };
    EXPECT_EQ(castBoth(), std::pair(false, false));
    segment.SetLayer(10);
    EXPECT_EQ(castBoth(), std::pair(true, true));
    segment.SetLayer(11);
    EXPECT_EQ(castBoth(), std::pair(false, false));
}

TEST_F(QueryTest, StaticCollidersAreFoundWhereTheirTransformIsNow) {
    GameObject& ground = Ground();
    // The box is 1 high, so a centre at -3.5 puts its top at -3. No step follows the move, so the
    // cast itself has to see it.
    ground.GetTransform().SetPosition({0, -3.5f, 0});
    auto hit = physics.Raycast({0, 5, 0}, {0, -1, 0}, 100, kGround);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Point.y, -3, 1e-5f);
}

TEST_F(QueryTest, HitsOnABodyOfSeveralCollidersNameTheOneHit) {
    GameObject& dumbbell = world.GetScene().CreateObject("Dumbbell");
    dumbbell.GetTransform().SetPosition({0, 5, 0});
    dumbbell.AddComponent<Rigidbody>().SetUseGravity(false);
    // The spheres span x from -2.5 to -1.5 and from 1.5 to 2.5. The last ray, at x = 0, passes
    // through the gap, as a body is hit only where it has a collider.
    auto& left = dumbbell.AddComponent<SphereCollider>(0.5f, glm::vec3(-2, 0, 0));
    auto& right = dumbbell.AddComponent<SphereCollider>(0.5f, glm::vec3(2, 0, 0));
    EXPECT_EQ(physics.Raycast({-2, 10, 0}, {0, -1, 0})->Collider, &left);
    EXPECT_EQ(physics.Raycast({2, 10, 0}, {0, -1, 0})->Collider, &right);
    EXPECT_EQ(physics.SphereCast({2, 10, 0}, 0.2f, {0, -1, 0})->Collider, &right);
    EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}));
}

struct GroundKind {
    const char* Name;
    bool Mesh;
};

class RestingBallTest : public PhysicsTest, public ::testing::WithParamInterface<GroundKind> {};

// The ball paints by casting a sphere of its own radius from its centre straight down; resting on the
// ground it starts touching it and must find it, in every step.
TEST_P(RestingBallTest, SphereCastFromARestingBallFindsTheGround) {
    auto mesh = Quad();
    // Scaled by 10, the quad covers the same 20 × 20 units as the box. The ball at (0.5, 0.5) then
    // rests on the diagonal where the two triangles meet.
    GameObject& ground = GetParam().Mesh ? MeshGround(mesh, glm::vec3(0), glm::vec3(10, 1, 10)) : Ground();
    Rigidbody& ball = Body(Ball({0.5f, 2, 0.5f}));
    Settle(ball);
    for (int step = 0; step < 50; ++step) {
        Steps(1);
        // The resting centre is about 0.5 above the ground, so the sphere touches it before moving
        // at all. The cast must still report that contact with a usable point and normal.
        auto hit = physics.SphereCast(ball.Position(), 0.5f, {0, -1, 0}, 0.6f, kGround);
        ASSERT_TRUE(hit) << "step " << step << " at y " << ball.Position().y;
        EXPECT_EQ(&hit->Collider->GetGameObject(), &ground);
        EXPECT_NEAR(hit->Point.y, 0, 0.01f);
        EXPECT_NEAR(hit->Point.x, 0.5f, 0.01f);
        EXPECT_NEAR(hit->Normal.y, 1, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Grounds, RestingBallTest, ::testing::Values(GroundKind{"Box", false}, GroundKind{"Mesh", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct UvCase {
    glm::vec3 Position;
    glm::vec3 Scale;
    glm::vec3 Target;  // world point straight below the ray origin
    glm::vec2 Expected;
};

TEST_F(QueryTest, HitsOnMeshesCarryTheTextureCoordinateOfThePoint) {
    // On the unscaled quad each coordinate is (x + 1) / 2 and (z + 1) / 2, so (-0.5, 0.5) gives
    // (0.25, 0.75). In the last case the target is (1, 2) from the quad's position; divided by the
    // scale of 2 and 4 that is (0.5, 0.5) in object space, hence (0.75, 0.75).
    const UvCase cases[] = {
        {glm::vec3(0), glm::vec3(1), {0, 0, 0}, {0.5f, 0.5f}},
        {glm::vec3(0), glm::vec3(1), {-0.5f, 0, 0.5f}, {0.25f, 0.75f}},
        {glm::vec3(0), glm::vec3(1), {0.9f, 0, -0.9f}, {0.95f, 0.05f}},
        {{10, 2, 0}, {2, 1, 4}, {11, 2, 2}, {0.75f, 0.75f}},
    };
    for (const UvCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.Target.x << "," << c.Target.z);
        GameObject& quad = MeshGround(Quad(), c.Position, c.Scale);
        auto ray = physics.Raycast(c.Target + glm::vec3(0, 5, 0), {0, -1, 0}, 10, kGround);
        ASSERT_TRUE(ray);
        EXPECT_EQ(ray->Collider, quad.GetComponent<MeshCollider>());
        EXPECT_GE(ray->TriangleIndex, 0);
        EXPECT_NEAR(ray->TextureCoord.x, c.Expected.x, 1e-4f);
        EXPECT_NEAR(ray->TextureCoord.y, c.Expected.y, 1e-4f);
        auto sphere = physics.SphereCast(c.Target + glm::vec3(0, 5, 0), 0.05f, {0, -1, 0}, 10, kGround);
        ASSERT_TRUE(sphere);
        EXPECT_NEAR(sphere->TextureCoord.x, c.Expected.x, 1e-3f);
        EXPECT_NEAR(sphere->TextureCoord.y, c.Expected.y, 1e-3f);
        world.GetScene().Destroy(quad);
        // No frame runs in this loop, so the destruction is flushed by hand. Otherwise the old
        // quad could answer the next case's casts, as the first three share one place.
        world.GetScene().FlushDestroyed();
    }
}

TEST_F(QueryTest, AMeshColliderFollowsChangesToItsMesh) {
    auto mesh = Quad();
    MeshGround(mesh);
    for (glm::vec3& p : mesh->Positions) p.y = -2;
    // The positions are written straight into the shared mesh, so the change has to be announced
    // before the collider can follow it. The cast comes right after, with no step between.
    mesh->MarkChanged();
    auto hit = physics.Raycast({0, 5, 0}, {0, -1, 0}, 10, kGround);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Point.y, -2, 1e-5f);
}

}  // namespace
}  // namespace tb::physics::test
