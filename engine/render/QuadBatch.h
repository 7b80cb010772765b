#pragma once

#include <span>

#include "engine/core/Math.h"
#include "engine/render/BlendMode.h"
#include "engine/render/QuadVertex.h"

namespace tb::render {

class Material;
class PropertyValues;

// Quads to draw in one call: four vertices each (bottom-left, bottom-right, top-right, top-left, as
// the viewer sees them), placed by Model. Without a material, the soft particle material draws them.
struct QuadBatch {
    std::span<const QuadVertex> Vertices;
    glm::mat4 Model{1};
    const Material* QuadMaterial = nullptr;
    const PropertyValues* Properties = nullptr;
    BlendMode Blend = BlendMode::Alpha;
};

}  // namespace tb::render
