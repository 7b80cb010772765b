#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"

namespace Pomrel::Scene {

// The board's picture: an upright rectangle in the XZ plane, split into bands by two wavy lines and
// painted from the bottom (the edge nearest the player, -Z) up. Each segment is a flat top face at height
// 0 whose texture coordinates span its bounding rectangle: one island, filling part of the texture.
class BoardPicture {
public:
    static constexpr float HalfWidth = 3.0f;
    static constexpr float HalfDepth = 4.5f;
    static constexpr int SegmentCount = 3;

    // The segment's edges along Z at `x`.
    static float LowerEdge(int segment, float x);
    static float UpperEdge(int segment, float x);
    // Where the ball is placed for the segment: the middle of its band.
    static glm::vec3 SpawnPoint(int segment);

    static std::shared_ptr<tb::Mesh> SegmentMesh(int segment);
    // The share of texture space the mesh's texture coordinates cover, 0..1.
    static float TextureCoverage(const tb::Mesh& mesh);

private:
    static float Divide(int line, float x);
};

}  // namespace Pomrel::Scene
