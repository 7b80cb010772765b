#pragma once

#include "Slab.h"
#include "engine/core/Mesh.h"

namespace levelgen {

// A slab as a mesh in the engine's coordinates, around its node's origin: the centre of the outline's
// bounding box on the board. The top is one texture island spanning the texture inside a margin of
// kMarginTexels; the sides take the texture coordinates of the top's border (they add no area), so they
// show whatever paint reaches the border.
class SlabMesh {
public:
    static constexpr int kTextureSize = 512;
    static constexpr int kMarginTexels = 4;

    static glm::dvec2 Origin(const Slab& slab);
    static tb::Mesh Make(const Slab& slab);
    // The top's area in square world units, and its centroid on the board.
    static double TopArea(const Slab& slab);
    static glm::dvec2 Centroid(const Slab& slab);
};

}  // namespace levelgen
