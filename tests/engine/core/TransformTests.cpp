/*
 * Checks how local and world values in a small parent and child hierarchy follow from each other.
 * Each test gets a fresh world, changes one transform and reads the result there or on its
 * relative, within a tolerance because rotations round.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace tb {
namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : testing::Test {
    World world;
    // Members initialise in this order: the world before its objects, the parent before the child
    // created under it.
    Transform& parent = world.GetScene().CreateObject("P").GetTransform();
    Transform& child = world.GetScene().CreateObject("C", &parent).GetTransform();
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParent) {
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(glm::vec3(2));
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.Position(), {12, 0, 0});  // forward turned to +X, doubled
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), glm::vec3(2));
    // The offset from the parent is (0, 4, 0); turning about Y leaves it alone and the scale of 2
    // halves it.
    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {0, 2, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
    parent.SetPosition({5, 5, 5});
    parent.SetLocalScale({2, 2, 2});
    Transform& other = world.GetScene().CreateObject("O").GetTransform();
    other.SetPosition({1, 2, 3});
    // Under a parent of scale 2, keeping the world scale of 1 takes a local scale of 0.5.
    other.SetParent(&parent, true);
    ExpectNear(other.Position(), {1, 2, 3});
    ExpectNear(other.LossyScale(), glm::vec3(1));
    other.SetParent(nullptr, false);
    ExpectNear(other.Position(), other.LocalPosition());
    EXPECT_EQ(parent.ChildCount(), 1);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 5, 90), glm::vec3(0, 270, 0)}) {
        child.SetLocalEulerAngles(e);
        ExpectNear(child.LocalEulerAngles(), e, 1e-2f);
    }
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    parent.SetPosition({0, 0, 0});
    // The direction (3, 0, 4) has length 5, hence the forward (0.6, 0, 0.8).
    parent.LookAt({3, 0, 4});
    ExpectNear(parent.Forward(), {0.6f, 0, 0.8f});
    ExpectNear(parent.Up(), {0, 1, 0});
}

TEST_F(TransformTest, VersionGrowsWhenAnAncestorMoves) {
    uint64_t before = child.WorldVersion();
    parent.SetPosition({1, 0, 0});
    EXPECT_GT(child.WorldVersion(), before);
}

}  // namespace
}  // namespace tb
