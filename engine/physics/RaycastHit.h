#pragma once

#include "engine/core/Math.h"

namespace tb::physics {

class Collider;

// What a cast found: the nearest surface along the cast within its reach.
struct RaycastHit {
    glm::vec3 Point{0};   // on the surface that was hit
    glm::vec3 Normal{0};  // of that surface, facing the cast
    float Distance = 0;   // how far the ray origin or sphere centre travelled; 0 when it started touching
    tb::physics::Collider* Collider = nullptr;
    glm::vec2 TextureCoord{0};  // interpolated from the hit triangle on mesh colliders, (0, 0) elsewhere
    int TriangleIndex = -1;     // the hit triangle of a mesh collider, -1 elsewhere
};

}  // namespace tb::physics
