/*
 * Checks three small helpers: a clamped linear remap, the surface area of a mesh and a component
 * that sets the target frame rate.
 */
#include <gtest/gtest.h>

#include "CodeBase/Infrastructure/TargetFPS.h"
#include "CodeBase/Infrastructure/Utils/MeshExtensions.h"
#include "CodeBase/Infrastructure/Utils/Remap.h"
#include "engine/core/World.h"

namespace Pomrel::Infrastructure {
namespace {

TEST(Remap, MapsLinearlyAndClampsToTheTargetRange) {
    struct Case {
        float AMin, AMax, BMin, BMax, V, Expected;
    };
    // Besides halfway and out of range values, the cases hold an empty source range, 3..3, which
    // gives the target's start of 5 with no division by zero, and a reversed target, where 0.25 on
    // 1..0 gives 0.75.
    const Case cases[] = {
        {0, 4.6f, 0, 1, 2.3f, 0.5f}, {0, 4.6f, 0, 1, 10, 1},       {0, 4.6f, 0, 1, -1, 0},
        {3, 3, 5, 9, 7, 5},          {0, 10, 10, 20, 2.5f, 12.5f}, {0, 1, 1, 0, 0.25f, 0.75f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Remap::DoRemap(c.AMin, c.AMax, c.BMin, c.BMax, c.V), c.Expected)
            << c.AMin << ".." << c.AMax << " -> " << c.BMin << ".." << c.BMax << " at " << c.V;
    }
}

TEST(MeshExtensions, SumsTheAreasOfWholeTriangles) {
    tb::Mesh square;
    square.Positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    square.Indices = {0, 1, 2, 0, 2, 3};
    EXPECT_FLOAT_EQ(MeshExtensions::CalculateSurfaceArea(square), 1.0f);

    tb::Mesh tilted;  // a 3-4-5 right triangle in space, plus two indices that make no triangle
    tilted.Positions = {{0, 0, 0}, {0, 3, 0}, {0, 0, 4}};
    // The first three indices give 3 * 4 / 2 = 6, and the two left over add nothing.
    tilted.Indices = {0, 1, 2, 0, 1};
    EXPECT_FLOAT_EQ(MeshExtensions::CalculateSurfaceArea(tilted), 6.0f);

    EXPECT_EQ(MeshExtensions::CalculateSurfaceArea(tb::Mesh{}), 0.0f);
}

TEST(TargetFPS, AsksForOneHundredTwentyFramesPerSecondWhenCreated) {
    tb::World world;
    // No frame is run, so the rate must be requested while the component is being added.
    world.GetScene().CreateObject("Fps").AddComponent<TargetFPS>();
    EXPECT_EQ(world.GetApplication().TargetFrameRate(), 120);
}

}  // namespace
}  // namespace Pomrel::Infrastructure
