#pragma once

#include "engine/core/Math.h"

namespace tb::render {

// One corner of a camera-facing quad. Colours are sRGB with alpha, as authored.
struct QuadVertex {
    glm::vec3 Position{0};
    glm::vec2 Uv{0};
    glm::vec4 Color{1};
};

}  // namespace tb::render
