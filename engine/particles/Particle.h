#pragma once

#include "engine/core/Math.h"

namespace tb::particles {

// One live particle, in world space.
struct Particle {
    glm::vec3 Position{0};
    glm::vec3 Velocity{0};
    glm::vec4 Color{1};
    float Size = 1;
    float StartLifetime = 1;
    float RemainingLifetime = 1;
};

}  // namespace tb::particles
