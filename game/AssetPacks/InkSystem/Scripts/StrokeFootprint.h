#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"
#include "engine/core/RectInt.h"
#include "engine/core/TriangleTree.h"
#include "engine/core/WeakRef.h"

// Where one stroke can change a surface drawn in its own texture space: the triangles of its mesh
// (submesh 0) that come within the stroke's radius, and the rectangle of texels in which their paint
// weight can be above zero. Everything else keeps its value under a stroke, so drawing only these
// triangles within that rectangle gives the texels a full redraw gives. Built once from the mesh; the
// triangles are drawn from PaintMesh(), a copy of the mesh's positions and texture coordinates with
// its triangles in the tree's order.
class StrokeFootprint {
public:
    explicit StrokeFootprint(const tb::Mesh& mesh);

    // True when it was built from this mesh in its present state.
    bool Describes(const tb::Mesh& mesh) const {
        return _source.Get() == &mesh && mesh.Version() == _version;
    }

    // Finds the stroke's triangles and texels for a mesh at `localToWorld` drawn into a texture of
    // `textureSize`; false when it reaches none.
    bool Find(glm::vec3 centre, float radius, const glm::mat4& localToWorld, glm::ivec2 textureSize);
    // Of the last Find: the triangles as index ranges of PaintMesh(), and the texels.
    std::span<const tb::SubMesh> Ranges() const { return _ranges; }
    tb::RectInt Texels() const { return _texels; }

    const tb::Mesh& PaintMesh() const { return _paintMesh; }

private:
    struct Corners {
        glm::vec3 World[3];
        glm::vec2 Texel[3];
    };

    Corners CornersOf(uint32_t triangle, const glm::mat4& localToWorld, glm::ivec2 textureSize) const;
    void Add(uint32_t triangle, tb::RectInt texels);

    tb::WeakRef<const tb::Mesh> _source;
    uint64_t _version;
    tb::TriangleTree _tree;
    tb::Mesh _paintMesh;
    std::vector<uint32_t> _candidates;
    std::vector<tb::SubMesh> _ranges;
    tb::RectInt _texels;
};
