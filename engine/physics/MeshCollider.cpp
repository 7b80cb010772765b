/*
 * Builds a static shape from the shared mesh and records which mesh and version it used, so that
 * the base class can notice a swapped or edited mesh and rebuild.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet/TriangleMeshShape.h"

namespace tb::physics {

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    _mesh = std::move(mesh);
    ShapeChanged();
}

glm::vec2 MeshCollider::TextureCoordAt(glm::vec3 worldPoint, int triangle) const {
    const btCollisionShape* shape = BuiltShape();
    // The type test guards the static_cast below.
    if (!IsStatic() || !shape || shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return glm::vec2(0);
    // Only rotation and position are undone; the scale is already part of the shape.
    glm::vec3 local = glm::inverse(StaticRotation()) * (worldPoint - StaticPosition());
    return static_cast<const TriangleMeshShape*>(shape)->TextureCoordAt(local, triangle);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(glm::vec3 scale) {
    // This pointer is only compared, never followed.
    _builtFrom = _mesh.get();
    _builtVersion = _mesh ? _mesh->Version() : 0;
    return TriangleMeshShape::Create(_mesh.get(), scale);
}

bool MeshCollider::SourceChanged() const {
    return _mesh.get() != _builtFrom || (_mesh && _mesh->Version() != _builtVersion);
}

}  // namespace tb::physics
