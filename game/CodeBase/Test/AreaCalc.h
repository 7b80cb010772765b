#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"

namespace Pomrel::Test {

// Development aid: logs the surface area of each listed mesh before the first frame.
class AreaCalc : public tb::Component {
public:
    // An object and the mesh it shows, as set in the scene.
    struct MeshHolder {
        tb::GameObject* Object = nullptr;
        const tb::Mesh* Mesh = nullptr;
    };

    std::vector<MeshHolder> Meshes;

    // Writes "<object name>   <area>" for each holder.
    void Start() override;
};

}  // namespace Pomrel::Test
