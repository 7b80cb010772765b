#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace tb::physics::test {
namespace {

using Combine = PhysicsMaterialCombine;

TEST(PhysicsMaterialCombine, TheHigherRuleDecides) {
    struct Case {
        Combine a, b;
        float expected;
    };
    // Values 0.2 and 0.8 under each pair of rules.
    const Case cases[] = {
        {Combine::Average, Combine::Average, 0.5f},   {Combine::Minimum, Combine::Minimum, 0.2f},
        {Combine::Multiply, Combine::Multiply, 0.16f}, {Combine::Maximum, Combine::Maximum, 0.8f},
        {Combine::Average, Combine::Minimum, 0.2f},   {Combine::Minimum, Combine::Multiply, 0.16f},
        {Combine::Maximum, Combine::Average, 0.8f},   {Combine::Multiply, Combine::Maximum, 0.8f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.2f, 0.8f, c.a, c.b), c.expected)
            << static_cast<int>(c.a) << " with " << static_cast<int>(c.b);
    }
}

class BounceTest : public PhysicsTest {
protected:
    BounceTest() {
        _bouncy->Bounciness = 0.9f;
        _bouncy->BounceCombine = Combine::Maximum;
    }

    // The highest upward speed of the ball in the second after it is dropped from 3 units up.
    float ReboundSpeed(const std::function<void(int step, SphereCollider&)>& duringFall = {}) {
        Ground();
        GameObject& ball = Ball({0, 3, 0});
        auto& collider = *ball.GetComponent<SphereCollider>();
        collider.SetMaterial(_bouncy);
        float best = 0;
        for (int step = 0; step < 50; ++step) {
            if (duringFall) duringFall(step, collider);
            Steps(1);
            best = std::max(best, Body(ball).Velocity().y);
        }
        return best;
    }

    std::shared_ptr<PhysicsMaterial> _bouncy = std::make_shared<PhysicsMaterial>();
};

TEST_F(BounceTest, ABounceMaterialMakesAFallingBallBounce) {
    // It lands at about 7 m/s.
    EXPECT_GT(ReboundSpeed(), 0.8f * 7);
}

TEST_F(BounceTest, TakingTheMaterialOffBeforeTheImpactStopsTheBounce) {
    float speed = ReboundSpeed([](int step, SphereCollider& c) {
        if (step == 20) c.SetMaterial(nullptr);
    });
    EXPECT_LT(speed, 0.5f);
}

// The bound reaction: the material goes when the contact begins and comes back when it ends. The
// impact that began the contact was made with the bounce material, so the ball still bounces.
class BoundReaction : public Component {
public:
    explicit BoundReaction(std::shared_ptr<const PhysicsMaterial> bounce) : _bounce(std::move(bounce)) {}
    void OnCollisionEnter(const Collision&) override { GetComponent<SphereCollider>()->SetMaterial(nullptr); }
    void OnCollisionExit(const Collision&) override { GetComponent<SphereCollider>()->SetMaterial(_bounce); }

private:
    std::shared_ptr<const PhysicsMaterial> _bounce;
};

TEST_F(BounceTest, AMaterialChangedWhenTheContactBeginsActsOnlyAfterThatImpact) {
    bool sawNone = false;
    float speed = ReboundSpeed([&](int step, SphereCollider& c) {
        if (step == 0) c.GetGameObject().AddComponent<BoundReaction>(_bouncy);
        sawNone = sawNone || !c.Material();
    });
    EXPECT_GT(speed, 0.8f * 7);
    EXPECT_TRUE(sawNone);
    EXPECT_EQ(world.GetScene().Find("Ball")->GetComponent<SphereCollider>()->Material(), _bouncy);
}

}  // namespace
}  // namespace tb::physics::test
