#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace tb::render {
class MeshRenderer;
}

namespace Pomrel::Test {

// Development aid: logs the surface area of each listed renderer's mesh before the first frame.
class AreaCalc : public tb::Component {
public:
    // The mesh holders, as set in the scene.
    std::vector<tb::render::MeshRenderer*> Meshes;

    // Writes "<object name>   <area>" for each holder.
    void Start() override;
};

}  // namespace Pomrel::Test
