#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace tb {
class Mesh;
}

namespace Pomrel::Scene {

// The tray under the picture: a slab with rounded corners whose top edge is rounded over, so that the
// light runs softly round it. Its top lies at y = 0; texture coordinates map the top's X and Z.
class TrayMesh {
public:
    struct Shape {
        glm::vec2 HalfSize{1};   // in X and Z
        float Depth = 0.5f;      // from the top down
        float Corner = 0.5f;     // radius of the corners seen from above
        float Rounding = 0.1f;   // radius of the top edge's rounding, less than Corner
    };

    static std::shared_ptr<tb::Mesh> Build(const Shape& shape);
};

}  // namespace Pomrel::Scene
