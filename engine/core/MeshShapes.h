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
};

}  // namespace tb
