#pragma once

#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"

namespace tb::particles::test {

// One opaque white texel: quads drawn with it are solid squares in the particle colour.
inline std::shared_ptr<render::Texture2D> WhiteTexture() {
    auto texture = std::make_shared<render::Texture2D>(1, 1);
    const glm::vec4 white(1);
    texture->SetPixels({&white, 1});
    texture->Apply();
    return texture;
}

// A strip of paper across the middle of a clear square: confetti, with edges the filtering softens.
inline std::shared_ptr<render::Texture2D> ConfettiTexture() {
    constexpr int kSize = 8;
    std::vector<glm::vec4> texels(kSize * kSize, glm::vec4(1, 1, 1, 0));
    for (int y = 2; y < 6; ++y) {
        for (int x = 1; x < 7; ++x) texels[y * kSize + x] = glm::vec4(1);
    }
    auto texture = std::make_shared<render::Texture2D>(kSize, kSize);
    texture->SetPixels(texels);
    texture->Apply();
    return texture;
}

}  // namespace tb::particles::test
