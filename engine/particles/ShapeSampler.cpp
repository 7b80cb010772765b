/*
 * Turns shape settings and random numbers into a birth position and a unit direction around +Z.
 * Sample chooses Cone or Ball by type; both take the direction from WithinCone first and then a
 * distance from Depth, so the order of draws decides which particle a given random sequence
 * produces.
 */
#include "engine/particles/ShapeSampler.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"

namespace tb::particles {

ShapeSample ShapeSampler::Sample(const ShapeSettings& shape, Random& random) {
    switch (shape.Type) {
        case ShapeType::Sphere: return Ball(shape, random, false);
        case ShapeType::Hemisphere: return Ball(shape, random, true);
        case ShapeType::Cone: break;
    }
    return Cone(shape, random);
}

ShapeSample ShapeSampler::Cone(const ShapeSettings& shape, Random& random) {
    glm::vec3 direction = WithinCone(shape.Angle, random);
    // A point emitter needs no place on the disc, so it returns here without drawing the angle and
    // depth numbers.
    if (shape.Radius <= 0) return {glm::vec3(0), direction};
    float phi = random.Range(0.0f, glm::two_pi<float>());
    float r = Depth(shape, random, 2);
    return {{r * std::cos(phi), r * std::sin(phi), 0}, direction};
}

ShapeSample ShapeSampler::Ball(const ShapeSettings& shape, Random& random, bool hemisphere) {
    glm::vec3 direction = WithinCone(hemisphere ? 90.0f : 180.0f, random);
    return {direction * Depth(shape, random, 3), direction};
}

glm::vec3 ShapeSampler::WithinCone(float degrees, Random& random) {
    // Uniform over the cap: cos θ uniform between cos(angle) and 1.
    float cosAngle = std::cos(glm::radians(std::clamp(degrees, 0.0f, 180.0f)));
    // At 90 degrees cosAngle is 0 and the cosine spans 0 to 1, half the sphere; at 180 it spans -1
    // to 1, all of it.
    float cosTheta = 1 - random.Value() * (1 - cosAngle);
    // Rounding can push the difference just below zero, and the square root would then be NaN.
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = random.Range(0.0f, glm::two_pi<float>());
    return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

float ShapeSampler::Depth(const ShapeSettings& shape, Random& random, int dimensions) {
    if (shape.Radius <= 0) return 0;
    // Uniform in area (volume): the fraction within r grows as r², r³.
    float inner = 1 - std::clamp(shape.RadiusThickness, 0.0f, 1.0f);
    // Radius 2, thickness 0.5 on a disc: the inner share is 0.25, a draw of 0.5 makes the share
    // 0.625, and the distance is 2 · √0.625, about 1.58.
    float innerShare = std::pow(inner, float(dimensions));
    float share = innerShare + random.Value() * (1 - innerShare);
    return shape.Radius * std::pow(share, 1.0f / float(dimensions));
}

}  // namespace tb::particles
