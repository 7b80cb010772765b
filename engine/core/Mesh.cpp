/*
 * Derives data from a mesh's vertex and index lists: submesh ranges, smooth normals and the
 * bounding box.
 */
#include "engine/core/Mesh.h"

#include <stdexcept>

namespace tb {

SubMesh Mesh::GetSubMesh(int index) const {
    if (SubMeshes.empty() && index == 0) return {0, static_cast<uint32_t>(Indices.size())};
    if (index < 0 || index >= static_cast<int>(SubMeshes.size())) {
        throw std::out_of_range("mesh '" + Name + "' has no submesh " + std::to_string(index));
    }
    return SubMeshes[index];
}

void Mesh::RecalculateNormals() {
    Normals.assign(Positions.size(), glm::vec3(0));
    for (size_t i = 0; i + 2 < Indices.size(); i += 3) {
        uint32_t a = Indices[i], b = Indices[i + 1], c = Indices[i + 2];
        // The cross product's length is twice the triangle's area, so larger triangles weigh more
        // in the normals of shared vertices.
        glm::vec3 n = glm::cross(Positions[b] - Positions[a], Positions[c] - Positions[a]);
        Normals[a] += n;
        Normals[b] += n;
        Normals[c] += n;
    }
    for (auto& n : Normals) {
        float len = glm::length(n);
        // A vertex in no triangle, or whose sums cancel out, points up instead of dividing by
        // zero.
        n = len > 0 ? n / len : glm::vec3(0, 1, 0);
    }
    MarkChanged();
}

Bounds Mesh::ComputeBounds() const {
    if (Positions.empty()) return {};
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Bounds b{Positions.front(), Positions.front()};
    for (const auto& p : Positions) {
        b.Min = glm::min(b.Min, p);
        b.Max = glm::max(b.Max, p);
    }
    return b;
}

}  // namespace tb
