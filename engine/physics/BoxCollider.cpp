#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet/BulletMath.h"

namespace tb::physics {

void BoxCollider::SetSize(glm::vec3 size) {
    _size = size;
    ShapeChanged();
}

void BoxCollider::SetCenter(glm::vec3 center) {
    _center = center;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(glm::vec3 scale) {
    // Bullet keeps its margin inside these extents, so the box is exactly this big (corners rounded).
    return std::make_unique<btBoxShape>(ToBt(glm::abs(_size * scale) * 0.5f));
}

}  // namespace tb::physics
