#pragma once

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"

namespace tb::physics {

// The arrays a Bullet triangle mesh reads; a base of TriangleMeshShape so that they exist before it.
struct TriangleMeshData {
    TriangleMeshData(const Mesh& mesh, glm::vec3 scale);

    std::vector<btScalar> Vertices;  // three per vertex, scaled
    std::vector<int> Indices;        // three per triangle
    std::vector<glm::vec2> UVs;      // per vertex, empty without UVs
    btTriangleIndexVertexArray Array;
};

// A static BVH triangle mesh that owns its data and keeps the UVs for texture-coordinate lookups.
class TriangleMeshShape : private TriangleMeshData, public btBvhTriangleMeshShape {
public:
    // An empty shape when there is no mesh or it has no triangles.
    static std::unique_ptr<btCollisionShape> Create(const Mesh* mesh, glm::vec3 scale);

    TriangleMeshShape(const Mesh& mesh, glm::vec3 scale);

    // `local` is in the shape's (scaled) space.
    glm::vec2 TextureCoordAt(glm::vec3 local, int triangle) const;

private:
    glm::vec3 Vertex(int index) const;
};

}  // namespace tb::physics
