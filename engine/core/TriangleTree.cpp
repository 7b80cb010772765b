/*
 * Sorts a submesh's triangles into a tree of bounding boxes and finds those whose boxes overlap a
 * given box. The constructor measures the triangles, Build permutes their order while adding
 * nodes, and the indices and boxes are then copied in that final order. Query depends on the node
 * layout Build leaves: a first child sits right after its parent.
 */
#include "engine/core/TriangleTree.h"

#include <algorithm>

namespace tb {
namespace {

constexpr uint32_t kLeafSize = 4;

// Boxes that only touch count as overlapping.
bool Overlap(const Bounds& a, const Bounds& b) {
    return glm::all(glm::lessThanEqual(a.Min, b.Max)) && glm::all(glm::lessThanEqual(b.Min, a.Max));
}

Bounds Merge(const Bounds& a, const Bounds& b) { return {glm::min(a.Min, b.Min), glm::max(a.Max, b.Max)}; }

}  // namespace

// The source triangles' bounds and centres, by their place in the submesh.
struct TriangleTree::Source {
    std::vector<Bounds> Boxes;
    std::vector<glm::vec3> Centres;
};

TriangleTree::TriangleTree(const Mesh& mesh, int submesh) {
    SubMesh range = mesh.GetSubMesh(submesh);
    // Leftover indices that don't complete a triangle are dropped.
    uint32_t count = range.IndexCount / 3;
    Source source;
    source.Boxes.reserve(count);
    source.Centres.reserve(count);
    for (uint32_t t = 0; t < count; ++t) {
        const uint32_t* corner = &mesh.Indices.at(range.IndexStart + 3 * t);
        glm::vec3 a = mesh.Positions.at(corner[0]), b = mesh.Positions.at(corner[1]),
                  c = mesh.Positions.at(corner[2]);
        source.Boxes.push_back({glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))});
        source.Centres.push_back(source.Boxes.back().Center());
    }
    std::vector<uint32_t> order(count);
    for (uint32_t t = 0; t < count; ++t) order[t] = t;
    // Build reads the first triangle at once, so an empty submesh must skip it; Query then finds
    // no nodes.
    if (count > 0) Build(source, order, 0, count);
    _indices.reserve(3 * static_cast<size_t>(count));
    _triangleBounds.reserve(count);
    for (uint32_t t : order) {
        const uint32_t* corner = &mesh.Indices[range.IndexStart + 3 * t];
        _indices.insert(_indices.end(), corner, corner + 3);
        _triangleBounds.push_back(source.Boxes[t]);
    }
}

// Splits at the median of the centres along the widest axis, down to leaves of a few triangles.
uint32_t TriangleTree::Build(const Source& source, std::vector<uint32_t>& order, uint32_t first,
                             uint32_t count) {
    // Kept as an index because the recursive calls grow _nodes and may move its elements.
    uint32_t at = static_cast<uint32_t>(_nodes.size());
    _nodes.push_back({source.Boxes[order[first]], first, count, 0});
    Bounds centres{source.Centres[order[first]], source.Centres[order[first]]};
    for (uint32_t i = first; i < first + count; ++i) {
        _nodes[at].Box = Merge(_nodes[at].Box, source.Boxes[order[i]]);
        centres = Merge(centres, {source.Centres[order[i]], source.Centres[order[i]]});
    }
    if (count <= kLeafSize) return at;
    glm::vec3 size = centres.Size();
    int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    // Halving by count ends even when all centres coincide: 10 triangles split into 5 and 5, then
    // each 5 into leaves of 2 and 3.
    auto begin = order.begin() + first, middle = begin + count / 2, end = begin + count;
    std::nth_element(begin, middle, end, [&](uint32_t a, uint32_t b) {
        return source.Centres[a][axis] < source.Centres[b][axis];
    });
    // Must be built before the second child, so that its node lands at index at + 1.
    Build(source, order, first, count / 2);
    uint32_t right = Build(source, order, first + count / 2, count - count / 2);
    _nodes[at].Right = right;
    return at;
}

void TriangleTree::Query(const Bounds& box, std::vector<uint32_t>& found) const {
    // Depth first, first child before the second: positions come out in ascending order.
    uint32_t node = 0;
    // Each level down leaves at most one entry here, and halving a 32-bit count takes at most 32
    // levels.
    uint32_t pending[64];
    int depth = 0;
    if (_nodes.empty()) return;
    while (true) {
        const Node& n = _nodes[node];
        if (Overlap(n.Box, box)) {
            // Node 0 is the root and nobody's child, so 0 can mark a leaf.
            if (n.Right == 0) {
                for (uint32_t t = n.First; t < n.First + n.Count; ++t) {
                    if (Overlap(_triangleBounds[t], box)) found.push_back(t);
                }
            } else {
                pending[depth++] = n.Right;
                node = node + 1;
                continue;
            }
        }
        if (depth == 0) return;
        node = pending[--depth];
    }
}

}  // namespace tb
