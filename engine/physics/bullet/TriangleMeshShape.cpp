/*
 * Builds a Bullet triangle mesh from an engine mesh and maps hit points on it back to texture
 * coordinates. TriangleMeshData copies the scaled vertices and the indices into arrays that Bullet
 * reads in place, and the BVH is built over them. TextureCoordAt later uses the same arrays to
 * find a hit triangle's corners and blend their UVs.
 */
#include "engine/physics/bullet/TriangleMeshShape.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

namespace tb::physics {
namespace {

// Barycentric weights of p projected onto triangle abc, kept inside it (hits can land a hair outside).
glm::vec3 Barycentric(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    float d00 = glm::dot(ab, ab), d01 = glm::dot(ab, ac), d11 = glm::dot(ac, ac);
    float d20 = glm::dot(ap, ab), d21 = glm::dot(ap, ac);
    float denominator = d00 * d11 - d01 * d01;
    // A triangle without area has no usable weights, so the first corner gets everything and the
    // division by zero is avoided.
    if (denominator <= 0) return {1, 0, 0};
    float v = glm::clamp((d11 * d20 - d01 * d21) / denominator, 0.0f, 1.0f);
    float w = glm::clamp((d00 * d21 - d01 * d20) / denominator, 0.0f, 1.0f);
    // Clamping each weight alone can still leave the sum above one. With v = 0.75 and w = 0.5 the
    // sum is 1.25, so they become 0.6 and 0.4 and the first weight 0.
    if (v + w > 1) {
        float sum = v + w;
        v /= sum;
        w /= sum;
    }
    return {1 - v - w, v, w};
}

}  // namespace

TriangleMeshData::TriangleMeshData(const Mesh& mesh, glm::vec3 scale) {
    Vertices.reserve(mesh.Positions.size() * 3);
    for (glm::vec3 p : mesh.Positions) {
        glm::vec3 s = p * scale;
        Vertices.insert(Vertices.end(), {s.x, s.y, s.z});
    }
    const auto vertexCount = static_cast<uint32_t>(mesh.Positions.size());
    Indices.reserve(mesh.TriangleCount() * 3);
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const uint32_t* tri = &mesh.Indices[t * 3];
        // A triangle that points past the vertices would make Bullet read out of bounds: it collapses
        // to a point instead, which keeps every later triangle's index.
        bool valid = tri[0] < vertexCount && tri[1] < vertexCount && tri[2] < vertexCount;
        for (int k = 0; k < 3; ++k) Indices.push_back(valid ? static_cast<int>(tri[k]) : 0);
    }
    // UVs are looked up by vertex index, so they are kept only when there is exactly one per
    // position.
    if (mesh.UVs.size() == mesh.Positions.size()) UVs = mesh.UVs;

    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(Indices.size() / 3);
    // Bullet stores these addresses rather than copying the data, so Vertices and Indices must not
    // be resized from here on.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(Indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(vertexCount);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(Vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    Array.addIndexedMesh(part, PHY_INTEGER);
}

std::unique_ptr<btCollisionShape> TriangleMeshShape::Create(const Mesh* mesh, glm::vec3 scale) {
    if (!mesh || mesh->TriangleCount() == 0 || mesh->Positions.empty()) return std::make_unique<btEmptyShape>();
    return std::make_unique<TriangleMeshShape>(*mesh, scale);
}

// The base constructor builds the BVH from Array at once, which is why the data base has to come
// first in the class's base list.
TriangleMeshShape::TriangleMeshShape(const Mesh& mesh, glm::vec3 scale)
    : TriangleMeshData(mesh, scale), btBvhTriangleMeshShape(&Array, true) {}

glm::vec3 TriangleMeshShape::Vertex(int index) const {
    const btScalar* v = &Vertices[static_cast<size_t>(index) * 3];
    return {v[0], v[1], v[2]};
}

glm::vec2 TriangleMeshShape::TextureCoordAt(glm::vec3 local, int triangle) const {
    // With six indices, triangle 1 starts at 3 and is accepted, while triangle 2 would start at 6
    // and yields zero coordinates.
    if (UVs.empty() || triangle < 0 || static_cast<size_t>(triangle) * 3 >= Indices.size()) return glm::vec2(0);
    const int* tri = &Indices[static_cast<size_t>(triangle) * 3];
    glm::vec3 w = Barycentric(local, Vertex(tri[0]), Vertex(tri[1]), Vertex(tri[2]));
    return w.x * UVs[tri[0]] + w.y * UVs[tri[1]] + w.z * UVs[tri[2]];
}

}  // namespace tb::physics
