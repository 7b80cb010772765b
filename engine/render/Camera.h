#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace tb::render {

// A perspective view from its object's transform, looking along the transform's forward (+Z) with +Y up.
// Each frame the render system draws, for every enabled camera in order of Depth, the enabled
// renderers on the layers of CullingMask, over BackgroundColor.
class Camera : public Component {
public:
    float FieldOfView = 60.0f;  // vertical, in degrees
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    glm::vec4 BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // sRGB, as authored
    uint32_t CullingMask = Layers::kAll;
    int Depth = 0;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    bool Sees(int layer) const { return Layers::Contains(CullingMask, layer); }
};

}  // namespace tb::render
