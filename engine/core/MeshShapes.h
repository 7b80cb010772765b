#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"

namespace tb {

// Meshes of simple shapes, with the engine's winding (front faces clockwise as seen from outside).
class MeshShapes {
public:
    // A `size` x `size` square in the XZ plane centred on the origin, facing up, split into cells x cells
    // quads; texture coordinates run from uvMin at (-x, -z) to uvMax at (+x, +z).
    static std::shared_ptr<Mesh> Plane(float size, int cells, glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1});
    // The same square with no cells, less the rectangle within `holeHalfSize` of the middle (something
    // that stands there hides it): eight triangles round the hole, texture coordinates as the plane's.
    static std::shared_ptr<Mesh> PlaneWithHole(float size, glm::vec2 holeHalfSize, glm::vec2 uvMin = {0, 0},
                                               glm::vec2 uvMax = {1, 1});
    // A sphere centred on the origin, `segments` around its axis (Y) and `rings` from pole to pole;
    // texture coordinates: u around from +X, v from the bottom pole (0) to the top (1).
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 32, int rings = 16);
    // A box centred on the origin; each face has its own four corners and texture coordinates 0..1.
    static std::shared_ptr<Mesh> Box(glm::vec3 size);
};

}  // namespace tb
