#pragma once

#include "engine/core/Math.h"

namespace tb::render {
class GraphicsDevice;
class Material;
}  // namespace tb::render

namespace tb::ui {

// What a graphic draws with while its canvas draws: the device, the canvas's projection (world to
// frame), and the canvas's material for plain images.
struct CanvasDrawContext {
    render::GraphicsDevice& Device;
    const glm::mat4& Projection;
    const render::Material& ImageMaterial;
};

}  // namespace tb::ui
