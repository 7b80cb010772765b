#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

class btCollisionWorld;

namespace tb::physics {

// Ray and sphere casts against the colliders whose object's layer is in the mask, as they are now.
class CastQuery {
public:
    // Far enough for any level; keeps Bullet's arithmetic finite for "no limit".
    static constexpr float kMaxDistance = 1e5f;

    CastQuery(const btCollisionWorld& world, uint32_t layerMask) : _world(world), _layerMask(layerMask) {}

    std::optional<RaycastHit> Ray(glm::vec3 origin, glm::vec3 direction, float maxDistance) const;
    std::optional<RaycastHit> Sphere(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance) const;

private:
    std::optional<RaycastHit> Overlap(glm::vec3 center, float radius) const;
    std::optional<RaycastHit> Sweep(glm::vec3 origin, float radius, glm::vec3 direction, float distance) const;

    const btCollisionWorld& _world;
    uint32_t _layerMask;
};

}  // namespace tb::physics
