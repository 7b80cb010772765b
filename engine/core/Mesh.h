#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Trackable.h"

namespace tb {

struct SubMesh {
    uint32_t IndexStart = 0;
    uint32_t IndexCount = 0;
};

struct Bounds {
    glm::vec3 Min{0};
    glm::vec3 Max{0};
    glm::vec3 Center() const { return (Min + Max) * 0.5f; }
    glm::vec3 Size() const { return Max - Min; }
};

// A triangle mesh on the CPU: the data renderers upload and colliders build from. Call MarkChanged after
// editing it so that GPU copies follow.
class Mesh : public Trackable {
public:
    std::string Name;
    std::vector<glm::vec3> Positions;
    std::vector<glm::vec3> Normals;
    std::vector<glm::vec2> UVs;
    std::vector<uint32_t> Indices;     // three per triangle
    std::vector<SubMesh> SubMeshes;    // empty: one submesh over all indices

    int SubMeshCount() const { return SubMeshes.empty() ? 1 : static_cast<int>(SubMeshes.size()); }
    SubMesh GetSubMesh(int index) const;
    size_t TriangleCount() const { return Indices.size() / 3; }

    void RecalculateNormals();
    Bounds ComputeBounds() const;

    void MarkChanged() { ++_version; }
    uint64_t Version() const { return _version; }

private:
    uint64_t _version = 0;
};

}  // namespace tb
