#include <gtest/gtest.h>

#include "engine/physics/SpringJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tb::physics::test {
namespace {

// Two weightless-floating balls one unit apart, joined by a spring, then pulled three units apart.
class SpringJointTest : public PhysicsTest {
protected:
    SpringJointTest() : a(Body(Ball({0, 10, 0}, 0.25f, "A"))), b(Body(Ball({1, 10, 0}, 0.25f, "B"))) {
        a.SetUseGravity(false);
        b.SetUseGravity(false);
        joint = &a.GetGameObject().AddComponent<SpringJoint>();
        joint->SetConnectedBody(&b);
        b.GetTransform().SetPosition({3, 10, 0});
    }

    float Distance() const { return glm::distance(a.Position(), b.Position()); }

    // Steps until the pair has stayed within 1 % of the rest distance and nearly still for a while.
    int StepsToSettle() {
        int calm = 0;
        for (int step = 1; step <= 2000; ++step) {
            Steps(1);
            bool still = glm::length(b.Velocity() - a.Velocity()) < 0.01f;
            calm = std::abs(Distance() - 1) < 0.01f && still ? calm + 1 : 0;
            if (calm == 10) return step;
        }
        return 2000;
    }

    Rigidbody& a;
    Rigidbody& b;
    SpringJoint* joint = nullptr;
};

TEST_F(SpringJointTest, PullsStretchedBodiesBackToTheRestDistance) {
    EXPECT_FLOAT_EQ(joint->RestDistance(), 1);
    Steps(5);
    EXPECT_LT(Distance(), 3);
    EXPECT_GT(a.Velocity().x, 0);
    EXPECT_LT(b.Velocity().x, 0);
    EXPECT_NEAR(a.Velocity().x, -b.Velocity().x, 1e-4f);  // equal masses, equal and opposite pulls
    EXPECT_LT(StepsToSettle(), 2000);
    EXPECT_NEAR((a.Position().x + b.Position().x) / 2, 1.5f, 1e-3f);
}

TEST_F(SpringJointTest, AStifferSpringSettlesFaster) {
    joint->SetSpring(50);
    joint->SetDamper(1);
    int soft = StepsToSettle();
    b.GetTransform().SetPosition({a.Position().x + 3, 10, 0});
    joint->SetSpring(1000);
    joint->SetDamper(200);
    EXPECT_EQ(joint->Spring(), 1000);
    EXPECT_EQ(joint->Damper(), 200);
    int stiff = StepsToSettle();
    EXPECT_LT(stiff * 2, soft);
}

TEST_F(SpringJointTest, AJointWhoseBodyIsGoneDoesNothing) {
    world.GetScene().Destroy(b.GetGameObject());
    Steps(1);  // the body goes at the end of this frame
    EXPECT_EQ(joint->ConnectedBody(), nullptr);
    glm::vec3 velocity = a.Velocity();
    Steps(5);
    EXPECT_EQ(a.Velocity(), velocity);
}

}  // namespace
}  // namespace tb::physics::test
