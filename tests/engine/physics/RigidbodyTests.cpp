/*
 * Checks how a Rigidbody turns gravity, drag, forces and friction into motion, and how its pose is
 * exchanged with the Transform. The tests put balls into the fixture's world, change body
 * settings, advance the simulation with Steps or world.Frame, and compare the result with values
 * worked out from kStep. Settings are made before the steps they should influence, and a ball that
 * needs contact goes through Settle before the measured motion begins. The interpolation test adds
 * a probe component, because the blended pose is visible only from inside a frame.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace tb::physics::test {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallingBodyGainsOneStepOfGravityPerStep) {
    Rigidbody& body = Body(Ball({0, 100, 0}));
    for (int n = 1; n <= 50; ++n) {
        Steps(1);
        // Velocity must grow linearly, so n steps give n times the gain of one. The assertion
        // stops at the first bad step, since an error there would carry into the later ones.
        ASSERT_NEAR(body.Velocity().y, -9.81f * kStep * n, 1e-4f) << "after step " << n;
    }
    EXPECT_EQ(body.Velocity().x, 0);
    EXPECT_EQ(body.Velocity().z, 0);
}

TEST_F(RigidbodyTest, GravityIsSettableAndCanBeSwitchedOffPerBody) {
    Rigidbody& falling = Body(Ball({0, 100, 0}));
    Rigidbody& floating = Body(Ball({5, 100, 0}));
    floating.SetUseGravity(false);
    // Gravity changes after both bodies exist, so a step has to use the current value and not one
    // taken when the body was made.
    physics.SetGravity({0, -2, 0});
    Steps(10);
    EXPECT_NEAR(falling.Velocity().y, -2 * kStep * 10, 1e-5f);
    // Compared exactly: with gravity off and nothing touching it, the body must not drift even by
    // a rounding error.
    EXPECT_EQ(floating.Velocity(), glm::vec3(0));
    EXPECT_EQ(floating.GetTransform().Position(), glm::vec3(5, 100, 0));
    floating.SetUseGravity(true);
    Steps(1);
    // Only one step of gravity shows, so the ten steps spent floating are not made up for.
    EXPECT_NEAR(floating.Velocity().y, -2 * kStep, 1e-5f);
}

TEST_F(RigidbodyTest, SetVelocityReadsBackAtOnceAndDrivesTheNextStep) {
    Rigidbody& body = Body(Ball({0, 100, 0}));
    body.SetVelocity({3, 0, -1});
    EXPECT_EQ(body.Velocity(), glm::vec3(3, 0, -1));
    Steps(1);
    EXPECT_FLOAT_EQ(body.Velocity().x, 3);
    EXPECT_FLOAT_EQ(body.Velocity().z, -1);
    // The new velocity moves the body within the very next step. Y is left out because gravity
    // changes it too.
    EXPECT_NEAR(body.GetTransform().Position().x, 3 * kStep, 1e-5f);
    EXPECT_NEAR(body.GetTransform().Position().z, -1 * kStep, 1e-5f);
}

// SpeedAfter is the x velocity expected 100 steps after the push. Spins selects whether the ball
// must then be rolling or not turning at all.
struct FrictionCase {
    const char* Name;
    float Friction;
    bool Freeze;
    float SpeedAfter;
    bool Spins;
};

class FrictionTest : public PhysicsTest, public ::testing::WithParamInterface<FrictionCase> {};

// A ball pushed along the ground slides until friction has made it roll; a solid sphere then keeps
// 5/7 of its speed. Without friction it slides on; with rotation frozen friction stops it.
TEST_P(FrictionTest, FrictionTurnsSlidingIntoRolling) {
    const FrictionCase& c = GetParam();
    Ground();
    GameObject& ball = Ball({0, 0.5f, 0});
    Rigidbody& body = Body(ball);
    body.SetFreezeRotation(c.Freeze);
    // Angular drag would slow the spin and, through friction, the ball as well, so the 5/7 result
    // would not hold.
    body.SetAngularDrag(0);
    auto material = std::make_shared<PhysicsMaterial>();
    material->Friction = c.Friction;
    // Multiply takes the product of both surfaces' friction, so a ball with friction 0 slides
    // freely whatever the ground has. With the other modes the ground's value could still brake
    // it.
    material->FrictionCombine = PhysicsMaterialCombine::Multiply;
    ball.GetComponent<SphereCollider>()->SetMaterial(material);
    // The ball has to rest on the ground before the push, or the check after a single step might
    // find it without contact and so without friction.
    Settle(body);
    body.SetVelocity({5, 0, 0});
    Steps(1);
    if (c.Friction > 0) {
        EXPECT_LT(body.Velocity().x, 5);  // friction acts from the first step on
    } else {
        EXPECT_FLOAT_EQ(body.Velocity().x, 5);
    }
    Steps(99);
    EXPECT_NEAR(body.Velocity().x, c.SpeedAfter, 0.05f);
    if (c.Spins) {
        // Rolling towards +X turns the ball about -Z at speed divided by radius: 3.57 / 0.5 is
        // about 7.14 rad/s.
        EXPECT_NEAR(body.AngularVelocity().z, -c.SpeedAfter / 0.5f, 0.1f);  // rolls without slipping
    } else {
        EXPECT_NEAR(glm::length(body.AngularVelocity()), 0, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FrictionTest,
                         ::testing::Values(FrictionCase{"Rolling", 0.6f, false, 5 * 5.0f / 7, true},
                                           FrictionCase{"Frictionless", 0, false, 5, false},
                                           FrictionCase{"Frozen", 0.6f, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RigidbodyTest, DragDividesVelocityEveryStep) {
    Rigidbody& body = Body(Ball({0, 100, 0}));
    body.SetUseGravity(false);
    body.SetDrag(2);
    body.SetAngularDrag(5);
    body.SetVelocity({10, 0, 0});
    body.SetAngularVelocity({0, 4, 0});
    Steps(3);
    // Each step divides by 1 + kStep * drag, so three steps divide by its cube. With a step of
    // 0.02 and drag 2, for example, 10 would become 10 / 1.04^3, about 8.89.
    EXPECT_NEAR(body.Velocity().x, 10 / std::pow(1 + kStep * 2, 3.0f), 1e-4f);
    EXPECT_NEAR(body.AngularVelocity().y, 4 / std::pow(1 + kStep * 5, 3.0f), 1e-4f);
}

TEST_F(RigidbodyTest, ForcesActOverOneStepAndImpulsesAtOnce) {
    Rigidbody& body = Body(Ball({0, 100, 0}));
    body.SetUseGravity(false);
    body.SetMass(2);
    body.AddImpulse({4, 0, 0});
    // The impulse is divided by the mass, 4 / 2 = 2, and shows before any step has run.
    EXPECT_FLOAT_EQ(body.Velocity().x, 2);
    body.AddForce({0, 0, 10});
    Steps(1);
    EXPECT_NEAR(body.Velocity().z, 10 / 2.0f * kStep, 1e-6f);
    // No force is added for this step, so the unchanged velocity shows that a force is used up by
    // the step after it.
    Steps(1);
    EXPECT_NEAR(body.Velocity().z, 10 / 2.0f * kStep, 1e-6f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody& body = Body(Ball({0, 100, 0}));
    Steps(5);
    body.GetTransform().SetPosition({10, 20, 0});
    Steps(1);
    // Five steps before the move and one after it: the teleport neither resets the fall nor adds
    // to it.
    float velocity = -9.81f * kStep * 6;
    EXPECT_NEAR(body.Velocity().y, velocity, 1e-4f);
    EXPECT_NEAR(body.Position().x, 10, 1e-5f);
    // The step updates velocity first and then moves by the new value, so the drop below 20
    // already includes this step's gravity.
    EXPECT_NEAR(body.Position().y, 20 + velocity * kStep, 1e-4f);
    EXPECT_EQ(body.GetTransform().Position(), body.Position());
}

TEST_F(RigidbodyTest, KinematicBodyStaysWhereItsTransformPutsIt) {
    GameObject& platform = world.GetScene().CreateObject("Platform");
    platform.SetLayer(kGroundLayer);
    platform.AddComponent<Rigidbody>().SetKinematic(true);
    platform.AddComponent<BoxCollider>(glm::vec3(4, 1, 4));
    Rigidbody& ball = Body(Ball({0, 2, 0}));
    Settle(ball);
    EXPECT_EQ(platform.GetTransform().Position(), glm::vec3(0));
    // The box is 1 high and centred at 0, so its top is at 0.5 and a ball of radius 0.5 rests with
    // its centre at 1.
    EXPECT_NEAR(ball.Position().y, 1, 1e-3f);
    platform.GetTransform().SetPosition({0, -10, 0});
    // No step runs between the move and the ray, so the query itself has to take up the new pose.
    // The top is now at -10 + 0.5.
    EXPECT_NEAR(physics.Raycast({0, 5, 0}, {0, -1, 0}, 100, Layers::MaskOf(kGroundLayer))->Point.y, -9.5f, 1e-4f);
}

// The ball may be several bodies in one hierarchy: writing the parent's pose must not drag the
// children along as if game code had moved them.
TEST_F(RigidbodyTest, BodiesOnChildObjectsMoveOnTheirOwn) {
    GameObject& parent = Ball({0, 50, 0});
    GameObject& child = parent.CreateChild("Part");
    child.GetTransform().SetLocalPosition({3, 0, 0});
    Rigidbody& part = child.AddComponent<Rigidbody>();
    child.AddComponent<SphereCollider>(0.25f);
    part.SetUseGravity(false);
    Steps(20);
    EXPECT_LT(parent.GetTransform().Position().y, 49.5f);
    EXPECT_EQ(child.GetTransform().Position(), glm::vec3(3, 50, 0));
    EXPECT_EQ(part.Velocity(), glm::vec3(0));
    // The search includes the object it starts from, hence two bodies.
    EXPECT_EQ(parent.GetComponentsInChildren<Rigidbody>().size(), 2u);
}

// Notes, in every phase, where the transform shows the body and where the simulation has it.
class PoseProbe : public Component {
public:
    struct Seen {
        float Shown;
        float Simulated;
        float SimulatedBefore;  // a step earlier, for the blend
        // Share of a step that has passed since the last fixed step, used as the weight of the
        // newer pose.
        float Alpha;
    };

    void FixedUpdate() override { FixedSteps.push_back(Look()); }
    void Update() override { Updates.push_back(Look()); }
    void LateUpdate() override { LateUpdates.push_back(Look()); }

    std::vector<Seen> FixedSteps, Updates, LateUpdates;

private:
    Seen Look() const {
        const Rigidbody& body = *GetGameObject().GetComponent<Rigidbody>();
        const Time& time = GetScene().GetWorld().GetTime();
        // Undoes the last step, which moved the body by its present velocity times kStep. This
        // holds only while nothing else, such as a contact or a teleport, moves it.
        float before = body.Position().y - body.Velocity().y * kStep;  // falling freely
        return {GetTransform().Position().y, body.Position().y, before,
                static_cast<float>((time.GameTime() - time.FixedTime()) / kStep)};
    }
};

// Steps and Update work from the simulated pose (the ball paints from there); only LateUpdate and
// rendering see the blend that trails it, and only on bodies that ask for it.
TEST_F(RigidbodyTest, InterpolationBlendsOnlyWhatLateUpdateAndRenderingSee) {
    GameObject& plain = Ball({0, 100, 0}, 0.5f, "Plain");
    GameObject& smooth = Ball({5, 100, 0}, 0.5f, "Smooth");
    Body(smooth).SetInterpolation(RigidbodyInterpolation::Interpolate);
    auto& plainProbe = plain.AddComponent<PoseProbe>();
    auto& smoothProbe = smooth.AddComponent<PoseProbe>();
    for (int frame = 0; frame < 12; ++frame) world.Frame(1.0f / 60);

    for (PoseProbe* probe : {&plainProbe, &smoothProbe}) {
        for (const auto& seen : probe->FixedSteps) EXPECT_EQ(seen.Shown, seen.Simulated);
        for (const auto& seen : probe->Updates) EXPECT_EQ(seen.Shown, seen.Simulated);
    }
    for (const auto& seen : plainProbe.LateUpdates) EXPECT_EQ(seen.Shown, seen.Simulated);
    int trailing = 0;
    for (const auto& seen : smoothProbe.LateUpdates) {
        EXPECT_NEAR(seen.Shown, seen.SimulatedBefore + seen.Alpha * (seen.Simulated - seen.SimulatedBefore),
                    1e-4f);
        // Counts frames where the blend really differs from the simulated pose, so the test cannot
        // pass with the two always equal.
        trailing += seen.Shown != seen.Simulated;
    }
    EXPECT_GT(trailing, 0);
    // The blend has to be taken back once the frame is drawn, or code running between frames would
    // read the trailing pose.
    EXPECT_EQ(smooth.GetTransform().Position().y, Body(smooth).Position().y);  // between frames

    // A teleport is not blended: the ball shows up at its new place, not on the way there.
    smooth.GetTransform().SetPosition({5, 50, 0});
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    // The ball falls at roughly 2 units per second by now, under 0.1 in two frames, while a blend
    // from the old height near 100 would be far outside the tolerance.
    EXPECT_NEAR(smoothProbe.LateUpdates.back().Shown, 50, 0.2f);
}

}  // namespace
}  // namespace tb::physics::test
