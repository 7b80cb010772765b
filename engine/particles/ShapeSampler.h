#pragma once

#include "engine/core/Math.h"
#include "engine/particles/ShapeSettings.h"

namespace tb {
class Random;
}

namespace tb::particles {

// Where a new particle starts and which way it flies (a unit vector), in the emitter's axes.
struct ShapeSample {
    glm::vec3 Position{0};
    glm::vec3 Direction{0, 0, 1};
};

// Picks births uniformly over a shape: over the cone's cap of directions and its disc, over the
// sphere's (or hemisphere's) directions and volume.
class ShapeSampler {
public:
    static ShapeSample Sample(const ShapeSettings& shape, Random& random);

private:
    static ShapeSample Cone(const ShapeSettings& shape, Random& random);
    static ShapeSample Ball(const ShapeSettings& shape, Random& random, bool hemisphere);
    // A unit vector within `degrees` of +Z.
    static glm::vec3 WithinCone(float degrees, Random& random);
    // A distance from the centre, uniform over the shell between (1 - thickness) · radius and radius
    // of a shape of `dimensions` 2 (disc) or 3 (ball).
    static float Depth(const ShapeSettings& shape, Random& random, int dimensions);
};

}  // namespace tb::particles
