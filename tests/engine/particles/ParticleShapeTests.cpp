/*
 * Draws thousands of samples from the emitter shapes and checks where particles are born and which
 * way they fly. Measure boils a shape's samples down to extremes, a mean and a count, which the
 * sphere and hemisphere tests compare with geometry. The cone test runs its own loop because it
 * also checks the z of each position. The seeds are fixed, so a run repeats the same samples.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/particles/ShapeSampler.h"

namespace tb::particles {
namespace {

constexpr int kSamples = 4000;

// The minima start above and the maximum at the bottom of what a sample can give, so the first
// samples replace them.
struct Spread {
    float MinDistance = 1e9f, MaxDistance = 0;
    float MinZ = 1e9f;
    float MeanDistance = 0;
    int Outward = 0;  // directions that point straight away from the centre
};

Spread Measure(const ShapeSettings& shape) {
    Random random(7);
    Spread spread;
    for (int i = 0; i < kSamples; ++i) {
        ShapeSample s = ShapeSampler::Sample(shape, random);
        float distance = glm::length(s.Position);
        EXPECT_NEAR(glm::length(s.Direction), 1, 1e-5f);
        spread.MinDistance = std::min(spread.MinDistance, distance);
        spread.MaxDistance = std::max(spread.MaxDistance, distance);
        spread.MinZ = std::min(spread.MinZ, s.Direction.z);
        spread.MeanDistance += distance / kSamples;
        // The guard avoids dividing by zero at the centre, where no direction is outward. A cosine
        // above 0.9999 allows about 0.8 degrees of rounding.
        if (distance > 0 && glm::dot(s.Position / distance, s.Direction) > 0.9999f) ++spread.Outward;
    }
    return spread;
}

TEST(ShapeSampler, ASphereFillsItsVolumeAndFliesOutFromItsCentre) {
    Spread spread = Measure({.Type = ShapeType::Sphere, .Radius = 2});
    EXPECT_LE(spread.MaxDistance, 2 + 1e-4f);
    // In an even fill, 0.2 cubed or 0.8 percent lies within 0.4 of the centre: some 32 of 4000
    // samples.
    EXPECT_LT(spread.MinDistance, 0.4f);
    // Uniform in volume: the mean distance is three quarters of the radius.
    EXPECT_NEAR(spread.MeanDistance, 1.5f, 0.05f);
    EXPECT_LT(spread.MinZ, -0.99f) << "every way";
    EXPECT_EQ(spread.Outward, kSamples);
}

TEST(ShapeSampler, AHemisphereKeepsToTheForwardHalf) {
    Spread spread = Measure({.Type = ShapeType::Hemisphere, .Radius = 1, .RadiusThickness = 0});
    EXPECT_GE(spread.MinZ, 0);
    EXPECT_LT(spread.MinZ, 0.01f) << "down to the rim";
    EXPECT_NEAR(spread.MinDistance, 1, 1e-4f) << "thickness 0: on the surface only";
    EXPECT_EQ(spread.Outward, kSamples);
}

TEST(ShapeSampler, AConeIsBornOnItsDiscWithinItsThickness) {
    ShapeSettings cone{.Type = ShapeType::Cone, .Angle = 40, .Radius = 1, .RadiusThickness = 0.5f};
    Random random(3);
    float minR = 1e9f, maxR = 0, minZ = 1;
    for (int i = 0; i < kSamples; ++i) {
        ShapeSample s = ShapeSampler::Sample(cone, random);
        EXPECT_EQ(s.Position.z, 0) << "on the disc across the forward axis";
        minR = std::min(minR, glm::length(s.Position));
        maxR = std::max(maxR, glm::length(s.Position));
        minZ = std::min(minZ, s.Direction.z);
    }
    EXPECT_GE(minR, 0.5f - 1e-4f);
    EXPECT_LT(minR, 0.52f);
    EXPECT_LE(maxR, 1 + 1e-4f);
    EXPECT_GT(maxR, 0.98f);
    // The angle is measured from the forward axis, so the z of a unit direction stays at or above
    // cos(40) = 0.766.
    EXPECT_GE(minZ, std::cos(glm::radians(40.0f)) - 1e-5f);
}

}  // namespace
}  // namespace tb::particles
