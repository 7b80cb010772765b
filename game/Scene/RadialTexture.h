#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture2D.h"

namespace Pomrel::Scene {

// A square bilinear texture whose texels depend only on their distance from the middle (0 there, 1 at
// the middle of an edge): soft discs and pools of light.
template <typename TexelAt>
std::shared_ptr<tb::render::Texture2D> RadialTexture(int texels, TexelAt texelAt) {
    std::vector<glm::vec4> pixels(static_cast<size_t>(texels * texels));
    for (int y = 0; y < texels; ++y) {
        for (int x = 0; x < texels; ++x) {
            glm::vec2 p = (glm::vec2(x, y) + 0.5f) / float(texels) * 2.0f - 1.0f;
            pixels[static_cast<size_t>(y * texels + x)] = texelAt(glm::length(p));
        }
    }
    auto texture = std::make_shared<tb::render::Texture2D>(texels, texels);
    texture->SetPixels(pixels);
    texture->Apply();
    texture->SetFilterMode(tb::render::FilterMode::Bilinear);
    return texture;
}

}  // namespace Pomrel::Scene
