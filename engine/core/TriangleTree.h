#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Mesh.h"

namespace tb {

// A bounding-volume tree over the triangles of one submesh of a mesh, in the mesh's own space, to find
// the few triangles a small region reaches without a pass over all of them. It keeps its own copy of
// the triangles' corner indices, reordered so that the triangles of every node are consecutive; queries
// answer with positions in that order, so neighbouring results draw as one index range of a mesh that
// takes Indices() as its triangles. Built once; it does not follow later edits of the mesh.
class TriangleTree {
public:
    explicit TriangleTree(const Mesh& mesh, int submesh = 0);

    // Three corner indices of the source mesh per triangle, in tree order.
    const std::vector<uint32_t>& Indices() const { return _indices; }
    size_t TriangleCount() const { return _indices.size() / 3; }

    // Appends, in ascending tree order, every triangle whose bounds overlap `box` (mesh space). Leaves
    // `found` as it was otherwise: a reused vector allocates nothing once it has grown.
    void Query(const Bounds& box, std::vector<uint32_t>& found) const;

private:
    struct Node {
        Bounds Box;
        uint32_t First = 0;  // the node's triangles in tree order
        uint32_t Count = 0;
        uint32_t Right = 0;  // inner nodes: the second child (the first follows the node); leaves: 0
    };

    struct Source;
    uint32_t Build(const Source& source, std::vector<uint32_t>& order, uint32_t first, uint32_t count);

    std::vector<Bounds> _triangleBounds;  // by tree position
    std::vector<Node> _nodes;
    std::vector<uint32_t> _indices;
};

}  // namespace tb
