/*
 * Checks the ready-made transform tweens: moves, scales, rotations, punches and chains of them.
 * Most expectations are end values, and some tests also look at points on the way, where the route
 * taken shows. A child under a moved, scaled and turned parent makes world and local space differ,
 * so a tween that worked in the wrong space would miss its target.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenTestFixture.h"

namespace tb::tween::test {
namespace {

// In degrees; float acos near 1 resolves a few hundredths of a degree, hence the 0.1 tolerances.
float AngleBetween(glm::quat a, glm::quat b) {
    // The dot product of two unit quaternions is the cosine of half the angle: 90 degrees apart
    // gives about 0.707, and 2 * acos of that is 90 again. The absolute value is needed because q
    // and -q are the same rotation, and the cap at 1 because rounding may push the dot product
    // just above it, where acos returns NaN.
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// A child at local (1, 1, 1) under a parent that is moved, scaled by 2 and turned.
struct Hierarchy {
    explicit Hierarchy(Scene& scene)
        : Parent(scene.CreateObject("Parent").GetTransform()),
          Child(scene.CreateObject("Child", &Parent).GetTransform()) {
        Parent.SetPosition({10, 0, 0});
        Parent.SetLocalScale(glm::vec3(2));
        Parent.SetRotation(QuatFromEuler({0, 90, 0}));
        Child.SetLocalPosition({1, 1, 1});
    }

    // Parent has to stay declared before Child: members are initialized in this order, and the
    // child is created with Parent as its parent.
    Transform& Parent;
    Transform& Child;
};

struct TransformTweensTest : TweenTest {
    Hierarchy rig{scene};
};

TEST_F(TransformTweensTest, EachShortcutEndsOnItsTargetUnderAMovedScaledTurnedParent) {
    struct Case {
        const char* Name;
        std::function<Tween(Transform&)> Make;
        std::function<glm::vec3(const Transform&)> Read;
        glm::vec3 Expected;
    };
    auto world = [](const Transform& t) { return t.Position(); };
    auto local = [](const Transform& t) { return t.LocalPosition(); };
    auto scale = [](const Transform& t) { return t.LocalScale(); };
    // Read from the fixture's own rig, while the tweens run on a copy of it in another world. Both
    // are built by Hierarchy, so the axes a world move leaves alone have the same values in each.
    const glm::vec3 start = rig.Child.Position();
    // The local cases expect 1 on the untouched axes because the child starts at local (1, 1, 1)
    // with a scale of 1; the parent's scale of 2 must not show up in them.
    const Case cases[] = {
        {"Move",
         [](Transform& t) {
             return TransformTweens::Move(t, {1, 2, 3}, 1);
         },
         world,
         {1, 2, 3}},
        {"MoveX", [](Transform& t) { return TransformTweens::MoveX(t, 7, 1); }, world, {7, start.y, start.z}},
        {"MoveY", [](Transform& t) { return TransformTweens::MoveY(t, 7, 1); }, world, {start.x, 7, start.z}},
        {"MoveZ", [](Transform& t) { return TransformTweens::MoveZ(t, 7, 1); }, world, {start.x, start.y, 7}},
        {"LocalMove",
         [](Transform& t) {
             return TransformTweens::LocalMove(t, {1, 2, 3}, 1);
         },
         local,
         {1, 2, 3}},
        {"LocalMoveX", [](Transform& t) { return TransformTweens::LocalMoveX(t, 7, 1); }, local, {7, 1, 1}},
        {"LocalMoveY", [](Transform& t) { return TransformTweens::LocalMoveY(t, 7, 1); }, local, {1, 7, 1}},
        {"LocalMoveZ", [](Transform& t) { return TransformTweens::LocalMoveZ(t, 7, 1); }, local, {1, 1, 7}},
        {"Scale",
         [](Transform& t) {
             return TransformTweens::Scale(t, {1, 2, 3}, 1);
         },
         scale,
         {1, 2, 3}},
        {"Scale uniform", [](Transform& t) { return TransformTweens::Scale(t, 3, 1); }, scale, {3, 3, 3}},
        {"ScaleX", [](Transform& t) { return TransformTweens::ScaleX(t, 3, 1); }, scale, {3, 1, 1}},
        {"ScaleY", [](Transform& t) { return TransformTweens::ScaleY(t, 3, 1); }, scale, {1, 3, 1}},
        {"ScaleZ", [](Transform& t) { return TransformTweens::ScaleZ(t, 3, 1); }, scale, {1, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        World fresh;  // the newest world: the tweens go there
        app::HeadlessRunner freshRunner(fresh, kFrame);
        Hierarchy h(fresh.GetScene());
        Tween t = c.Make(h.Child);
        // A hundred 5 ms frames are half of the 1 s tween, so the transform must still count as
        // tweening; the next hundred end it.
        freshRunner.Run(100);
        EXPECT_TRUE(Tweens::IsTweening(h.Child));
        freshRunner.Run(100);
        glm::vec3 got = c.Read(h.Child);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(got[axis], c.Expected[axis], 1e-4) << "axis " << axis;
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TransformTweensTest, RotationsTakeTheShortWayUnlessAskedForTheFullCircle) {
    Transform& a = scene.CreateObject("Short").GetTransform();
    Transform& b = scene.CreateObject("FullCircle").GetTransform();
    Transform& c = scene.CreateObject("ShortToAFullTurn").GetTransform();
    // The short way to 350 degrees is 10 degrees backwards, which gives -2.5 at a quarter of the
    // time and -5 at half. The long way would be at 87.5 and 175.
    TransformTweens::Rotate(a, glm::vec3(0, 0, 350), 1).SetEase(Ease::Linear);
    // The angle itself runs from 0 to -360, so the object passes -90 and then -180, which is the
    // same rotation as 180. The end equals the start, so the points on the way are what proves
    // that it turned.
    TransformTweens::Rotate(b, glm::vec3(0, 0, -360), 1, RotateMode::FullCircle).SetEase(Ease::Linear);
    // As a rotation -360 equals the start, so without FullCircle nothing is left to turn.
    TransformTweens::Rotate(c, glm::vec3(0, 0, -360), 1).SetEase(Ease::Linear);
    PlayTo(0.25);
    EXPECT_NEAR(AngleBetween(a.Rotation(), QuatFromEuler({0, 0, -2.5f})), 0, 0.1);
    EXPECT_NEAR(AngleBetween(b.Rotation(), QuatFromEuler({0, 0, -90})), 0, 0.1);
    PlayTo(0.5);
    EXPECT_NEAR(AngleBetween(a.Rotation(), QuatFromEuler({0, 0, -5})), 0, 0.1);
    EXPECT_NEAR(AngleBetween(b.Rotation(), QuatFromEuler({0, 0, 180})), 0, 0.1);
    EXPECT_NEAR(AngleBetween(c.Rotation(), glm::quat(1, 0, 0, 0)), 0, 0.1);  // already there
    PlayTo(1.0);
    EXPECT_NEAR(AngleBetween(a.Rotation(), QuatFromEuler({0, 0, 350})), 0, 0.1);
    EXPECT_NEAR(AngleBetween(b.Rotation(), glm::quat(1, 0, 0, 0)), 0, 0.1);
}

TEST_F(TransformTweensTest, LocalRotationsEndOnTheLocalTargetUnderATurnedParent) {
    TransformTweens::LocalRotate(rig.Child, glm::vec3(30, 0, 0), 1);
    TransformTweens::LocalRotate(rig.Parent, glm::vec3(0, 90, 720), 1, RotateMode::FullCircle)
        .SetEase(Ease::Linear);
    PlayTo(0.25);
    // The parent already stands at 90 about y, so just z changes: a quarter of 720 is 180. At the
    // end 720 is two whole turns, the same as 0.
    EXPECT_NEAR(AngleBetween(rig.Parent.LocalRotation(), QuatFromEuler({0, 90, 180})), 0, 0.1);
    PlayTo(1.0);
    // The child reaches its local target although its parent was spinning all the while.
    EXPECT_NEAR(AngleBetween(rig.Child.LocalRotation(), QuatFromEuler({30, 0, 0})), 0, 0.1);
    EXPECT_NEAR(AngleBetween(rig.Parent.LocalRotation(), QuatFromEuler({0, 90, 0})), 0, 0.1);
}

TEST_F(TransformTweensTest, APunchSwingsAlongItsVectorAndEndsBackOnTheStartScale) {
    for (float elasticity : {1.0f, 0.0f}) {
        SCOPED_TRACE(elasticity);
        Transform& nozzle = scene.CreateObject("Nozzle").GetTransform();
        nozzle.SetLocalScale(glm::vec3(2));
        Tween punch = TransformTweens::PunchScale(nozzle, {0, 0.6666667f, 0.6666667f}, 0.15f, 10, elasticity);
        float highest = 2, lowest = 2;
        // The length of 0.15 s is about 30 frames. Stepping one at a time catches the extremes
        // between start and end, which a single jump to the end would miss.
        while (punch.IsActive()) {
            runner.Step();
            highest = std::max(highest, nozzle.LocalScale().y);
            lowest = std::min(lowest, nozzle.LocalScale().y);
            // Exact comparison is right here: x has no part in the punch vector, and y and z get
            // equal shares of it.
            EXPECT_EQ(nozzle.LocalScale().x, 2.0f);
            EXPECT_EQ(nozzle.LocalScale().y, nozzle.LocalScale().z);
        }
        EXPECT_GT(highest, 2.4f);
        if (elasticity > 0) {
            EXPECT_LT(lowest, 1.8f);  // swings back past the start
        } else {
            EXPECT_GE(lowest, 2.0f);
        }
        // Exact as well, so repeated punches cannot make the scale drift.
        EXPECT_EQ(nozzle.LocalScale(), glm::vec3(2));
    }
}

TEST_F(TransformTweensTest, ATweenChainedOnCompleteKeepsTheTransformTweeningUntilTheLastEnds) {
    // The shooter's recoil: back by 0.2 in 0.03 s, then home in 0.1 s with an out-sine ease.
    Transform& body = scene.CreateObject("Body").GetTransform();
    const glm::vec3 home{0, 1, 0};
    body.SetLocalPosition(home);
    // The callback makes the second tween in the frame that ends the first. That is why the body
    // still counts as tweening at 0.03, with no gap for code that waits on IsTweening. The way
    // home then ends at 0.03 + 0.1 = 0.13.
    TransformTweens::LocalMove(body, home + glm::vec3(0, 0, -0.2f), 0.03f).OnComplete([&] {
        TransformTweens::LocalMove(body, home, 0.1f).SetEase(Ease::OutSine);
    });
    PlayTo(0.03);
    EXPECT_NEAR(body.LocalPosition().z, -0.2f, 1e-5);
    EXPECT_TRUE(Tweens::IsTweening(body));
    PlayTo(0.125);
    EXPECT_TRUE(Tweens::IsTweening(body));
    PlayTo(0.13);
    EXPECT_FALSE(Tweens::IsTweening(body));
    EXPECT_EQ(body.LocalPosition(), home);
}

}  // namespace
}  // namespace tb::tween::test
