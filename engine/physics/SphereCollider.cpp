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
    glm::vec3 s = glm::abs(scale);
    return std::make_unique<btSphereShape>(_radius * glm::max(s.x, glm::max(s.y, s.z)));
}

}  // namespace tb::physics
