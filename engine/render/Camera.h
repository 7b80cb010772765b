#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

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

    // The ray from the camera through a point of a screen of the given size (pixels, origin at the
    // bottom-left corner), starting on the near plane.
    Ray ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;
    // Where a world point lands on such a screen; z is its distance ahead of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;
};

}  // namespace tb::render
