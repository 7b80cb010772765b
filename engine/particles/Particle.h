#pragma once

#include "engine/core/Math.h"

namespace tb::particles {

// One live particle, in the system's simulation space. Color and Size are the current values: the
// start values times what the system's over-lifetime settings make of them at the particle's age.
struct Particle {
    glm::vec3 Position{0};
    glm::vec3 Velocity{0};
    glm::vec4 StartColor{1};
    glm::vec4 Color{1};
    float StartSize = 1;
    float Size = 1;
    float Rotation = 0;         // degrees
    float AngularVelocity = 0;  // degrees per second
    float StartLifetime = 1;
    float RemainingLifetime = 1;

    // 0 at birth, 1 at the end of its life.
    float NormalizedAge() const { return StartLifetime > 0 ? 1 - RemainingLifetime / StartLifetime : 1; }
};

}  // namespace tb::particles
