/*
 * Builds a Bullet sphere from the radius and the object's scale, and reports each setter call
 * through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

namespace tb::physics {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void SphereCollider::SetCenter(glm::vec3 center) {
    _center = center;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(glm::vec3 scale) {
    return std::make_unique<btSphereShape>(WorldRadius(scale));
}

float SphereCollider::CoreRadius(glm::vec3 scale) const {
    // Radius 0.5 with the centre 0.2 from the origin leaves 0.3; an origin outside the sphere
    // gives 0.
    return glm::max(0.0f, WorldRadius(scale) - glm::length(_center * scale));
}

float SphereCollider::WorldRadius(glm::vec3 scale) const {
    glm::vec3 s = glm::abs(scale);
    return _radius * glm::max(s.x, glm::max(s.y, s.z));
}

}  // namespace tb::physics
