#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

#include "engine/physics/SpringJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tb::physics::test {
namespace {

using LifetimeTest = PhysicsTest;

// Builds a small scene of every kind of physics component, touching each other.
void Populate(World& world) {
    Scene& scene = world.GetScene();
    GameObject& ground = scene.CreateObject("Ground");
    // The box is 1 high and its centre is shifted down by 0.5, so its top lies at y = 0 with the
    // object at the origin.
    ground.AddComponent<BoxCollider>(glm::vec3(20, 1, 20), glm::vec3(0, -0.5f, 0));
    GameObject& mesh = scene.CreateObject("Mesh");
    mesh.AddComponent<MeshCollider>(Quad());
    GameObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition({0, 0.5f, 0});
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>();
    GameObject& part = ball.CreateChild("Part");
    part.GetTransform().SetLocalPosition({0.6f, 0, 0});
    Rigidbody& partBody = part.AddComponent<Rigidbody>();
    part.AddComponent<SphereCollider>(0.2f);
    // The joint ties the ball to the body of its own child, so destroying that body takes away the
    // joint's far end.
    ball.AddComponent<SpringJoint>().SetConnectedBody(&partBody);
    (void)body;
}

// Added after the physics, so it goes first: it looks into the physics once every object has gone (and
// says so there, before the physics itself goes and with it whatever it still held).
struct LooksIntoThePhysicsLast : Subsystem {
    LooksIntoThePhysicsLast(const PhysicsWorld& physics, std::optional<std::size_t>& left)
        : Physics(physics), Left(left) {}
    ~LooksIntoThePhysicsLast() override {
        Left = Physics.ParticipantCount();
        EXPECT_EQ(Left, 0u) << "taking part after every component has gone";
    }
    const PhysicsWorld& Physics;
    std::optional<std::size_t>& Left;
};

// The world's teardown takes every component out of the simulation before the simulation goes.
TEST(PhysicsLifetime, AWorldMayGoWithEveryComponentAlive) {
    std::optional<std::size_t> left;
    {
        World world;
        world.GetTime().SetFixedDeltaTime(kStep);
        Populate(world);
        for (int i = 0; i < 10; ++i) world.Frame(kStep);
        PhysicsWorld& physics = PhysicsWorld::Of(world);
        ASSERT_EQ(physics.ParticipantCount(), 7u) << "four colliders, two bodies, a spring";
        EXPECT_NEAR(world.GetScene().Find("Ball")->GetTransform().Position().y, 0.5f, 0.05f)
            << "on the ground";
        world.AddSubsystem<LooksIntoThePhysicsLast>(physics, left);
    }
    EXPECT_TRUE(left.has_value());
}

// Removes physics components from inside FixedUpdate, right before the step.
class Remover : public Component {
public:
    void FixedUpdate() override {
        // Two steps run with everything in place and the third call removes. Later calls must
        // return early, because the lookups below would no longer find every object.
        if (++_steps != 3) return;
        Scene& scene = GetScene();
        scene.Find("Part")->GetComponent<SphereCollider>()->SetEnabled(false);
        // The joint is destroyed ahead of the body it is connected to.
        scene.Destroy(*scene.Find("Ball")->GetComponent<SpringJoint>());
        scene.Destroy(*scene.Find("Part")->GetComponent<Rigidbody>());
        scene.Find("Mesh")->SetActive(false);
        scene.Destroy(*scene.Find("Ground"));
    }

private:
    int _steps = 0;
};

TEST_F(LifetimeTest, ComponentsMayGoBetweenSteps) {
    Populate(world);
    world.GetScene().CreateObject("Remover").AddComponent<Remover>();
    Steps(30);
    EXPECT_EQ(world.GetScene().Find("Ground"), nullptr);
    EXPECT_LT(world.GetScene().Find("Ball")->GetTransform().Position().y, 0);  // nothing left to stand on
}

TEST_F(LifetimeTest, CollidersOfARemovedBodyStayBehindAsStatic) {
    Ground();
    GameObject& ball = Ball({0, 5, 0});
    Steps(5);
    world.GetScene().Destroy(*ball.GetComponent<Rigidbody>());
    // The position is read only after a frame has followed the destruction, so the 20 steps below
    // compare against a ball without a body.
    Steps(1);
    glm::vec3 where = ball.GetTransform().Position();
    Steps(20);
    EXPECT_EQ(ball.GetTransform().Position(), where);
    // The ray starts 5 units above the ball and sees only the ball layer, so the ground cannot
    // answer in its place.
    auto hit = physics.Raycast(where + glm::vec3(0, 5, 0), {0, -1, 0}, 10, Layers::MaskOf(kBallLayer));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, ball.GetComponent<SphereCollider>());
    EXPECT_EQ(hit->Collider->AttachedRigidbody(), nullptr);
}

TEST_F(LifetimeTest, ABodyTakesTheCollidersAddedToItsObjectLater) {
    Ground();
    GameObject& box = world.GetScene().CreateObject("Box");
    box.GetTransform().SetPosition({0, 3, 0});
    Rigidbody& body = box.AddComponent<Rigidbody>();
    auto& collider = box.AddComponent<BoxCollider>();
    // Attachment is checked before any step has run: adding the collider is enough to join it to
    // the body.
    EXPECT_EQ(collider.AttachedRigidbody(), &body);
    ASSERT_EQ(body.Colliders().size(), 1u);
    Settle(body);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.01f);
}

}  // namespace
}  // namespace tb::physics::test
