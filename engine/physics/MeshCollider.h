#pragma once

#include <memory>

#include "engine/core/Mesh.h"
#include "engine/physics/Collider.h"

namespace tb::physics {

// A static triangle mesh made from a tb::Mesh at the object's lossy scale. It is rebuilt when the mesh
// reports a change (Mesh::MarkChanged). It never joins a Rigidbody: on an object with one it stays a
// static collider that follows the object. Casts that hit it report the texture coordinate of the hit.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const Mesh> mesh) : _mesh(std::move(mesh)) {}

    const std::shared_ptr<const Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);

    // Barycentric blend of the triangle's UVs at the point (clamped onto the triangle).
    glm::vec2 TextureCoordAt(glm::vec3 worldPoint, int triangle) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) override;
    bool CanJoinBody() const override { return false; }
    bool SourceChanged() const override;

private:
    std::shared_ptr<const Mesh> _mesh;
    const Mesh* _builtFrom = nullptr;
    uint64_t _builtVersion = 0;
};

}  // namespace tb::physics
