#pragma once

#include "engine/core/Math.h"

namespace tb::render {
class GraphicsDevice;
class Material;
}  // namespace tb::render

namespace tb::ui {

// What a graphic draws with while its canvas draws: the device, the canvas's projection (world to
// frame), the canvas's material for plain images, and the frame pixels (min x, min y, max x, max y)
// the masks above it let through. The image material clips to them already; a graphic with a material
// of its own clips itself.
struct CanvasDrawContext {
    render::GraphicsDevice& Device;
    const glm::mat4& Projection;
    const render::Material& ImageMaterial;
    glm::vec4 ClipRect;
};

}  // namespace tb::ui
