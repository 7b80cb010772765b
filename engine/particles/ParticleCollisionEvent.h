#pragma once

#include "engine/core/Math.h"

namespace tb {
class Component;
}

namespace tb::particles {

// One particle meeting a collider, in world space.
struct ParticleCollisionEvent {
    glm::vec3 Intersection{0};  // where the particle's path met the surface
    glm::vec3 Normal{0};        // of the surface, facing the particle
    glm::vec3 Velocity{0};      // the particle's, as it arrived
    Component* ColliderComponent = nullptr;
};

}  // namespace tb::particles
