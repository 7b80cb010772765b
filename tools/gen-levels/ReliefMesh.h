#pragma once

#include <string>
#include <vector>

#include "DistanceGrid.h"
#include "engine/core/Mesh.h"

namespace levelgen {

// A segment as a slab of low relief: walls standing on the board along its outline, an edge rounded over
// `bevel` and a flat top `height` above the board, around its node's origin (the centre of the outline's
// bounding box). The top and the rounded edge are one texture island, the outline's bounding box laid
// over the texture inside a margin of kMarginTexels, so that texture space follows the board's; the walls
// take the texture coordinates of the outline (they add no area) and show the paint that reaches it.
class ReliefMesh {
public:
    static constexpr int kTextureSize = 512;
    static constexpr int kMarginTexels = 4;
    // How far the outline may stray from the region's true edge, in world units.
    static constexpr double kTolerance = 0.004;
    // Crumbs smaller than this (square world units) are left out.
    static constexpr double kLeastArea = 0.01;

    ReliefMesh(const std::string& name, const DistanceGrid& region, double height, double bevel);

    const tb::Mesh& Mesh() const { return _mesh; }
    glm::dvec2 Origin() const { return (_low + _high) / 2.0; }
    // The area inside the outline, in square world units.
    double Area() const { return _area; }
    // The board point a texture coordinate stands for.
    glm::dvec2 BoardPoint(glm::dvec2 uv) const;

    // One ring of vertices around each outline: `Inset` in from it, `Height` above the board, its
    // normal `Angle` radians above the horizontal.
    struct Stage {
        double Inset;
        double Height;
        double Angle;
    };

private:
    glm::dvec2 TextureAt(glm::dvec2 p) const;
    void AddWalls(const std::vector<Loop>& loops, double height, double bevel);
    void AddTop(const std::vector<Loop>& loops);
    bool AddFlat(const std::vector<Loop>& rings, const std::vector<size_t>& members);
    // The vertex of a loop's point on its innermost ring, the top's edge.
    uint32_t Innermost(size_t loop, size_t point) const;
    uint32_t AddVertex(glm::dvec2 p, double y, glm::dvec3 normal);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 facing);

    tb::Mesh _mesh;
    glm::dvec2 _low{0}, _high{0};
    double _area = 0;
    // Per loop, the number of its first vertex and the stages each of its points has.
    std::vector<uint32_t> _loopStart;
    size_t _stages = 0;
};

}  // namespace levelgen
