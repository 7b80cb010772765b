/*
 * Sets up the world the physics tests share, builds their grounds and balls, and advances time.
 * Objects are made in the fixture's own world, on the ground or ball layer, so queries can tell
 * them apart by mask. Time passes only through Steps, which Settle also uses.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace tb::physics::test {

// `physics` is bound from `world`, so `world` must stay declared before it in the class. The fixed
// step equals the frame length used by Steps, which gives one physics step per frame.
PhysicsTest::PhysicsTest() : physics(PhysicsWorld::Of(world)) {
    world.GetTime().SetFixedDeltaTime(kStep);
    world.GetLayers().SetName(kGroundLayer, "Ground");
    world.GetLayers().SetName(kBallLayer, "Ball");
}

GameObject& PhysicsTest::Ground(float top, std::string name) {
    GameObject& ground = world.GetScene().CreateObject(std::move(name));
    ground.SetLayer(kGroundLayer);
    // The box is 1 high, so its centre sits half a unit below the top: top = 2 gives a centre at
    // 1.5.
    ground.GetTransform().SetPosition({0, top - 0.5f, 0});
    ground.AddComponent<BoxCollider>(glm::vec3(20, 1, 20));
    return ground;
}

std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->Positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    mesh->UVs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles are wound so that their normals point to +y, and they share the diagonal from
    // (-1, -1) to (1, 1).
    mesh->Indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

GameObject& PhysicsTest::MeshGround(std::shared_ptr<const Mesh> mesh, glm::vec3 position, glm::vec3 scale,
                                    std::string name) {
    GameObject& ground = world.GetScene().CreateObject(std::move(name));
    ground.SetLayer(kGroundLayer);
    ground.GetTransform().SetPosition(position);
    ground.GetTransform().SetLocalScale(scale);
    ground.AddComponent<MeshCollider>(std::move(mesh));
    return ground;
}

GameObject& PhysicsTest::Ball(glm::vec3 position, float radius, std::string name) {
    GameObject& ball = world.GetScene().CreateObject(std::move(name));
    ball.SetLayer(kBallLayer);
    ball.GetTransform().SetPosition(position);
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>(radius);
    return ball;
}

void PhysicsTest::Steps(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kStep);
}

void PhysicsTest::Settle(Rigidbody& body) {
    // A landing ball stops for a step before the ground has pushed it back out: wait for calm.
    int calm = 0;
    // Calm steps must be consecutive: one step at 1e-3 or faster sets the count back to 0. Twenty
    // of them make 0.4 s of rest.
    for (int i = 0; i < 300 && calm < 20; ++i) {
        Steps(1);
        calm = glm::length(body.Velocity()) < 1e-3f ? calm + 1 : 0;
    }
}

}  // namespace tb::physics::test
