#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace tb::render {
class Texture;
}

namespace tb::ui {

// A picture for images: a texture, or a rectangle of one (in texels, from the bottom-left). Copies
// share the texture, which lives as long as a sprite uses it. A sliceable sprite has a border: the
// texels (left, bottom, right, top) of its rectangle that a sliced image keeps at their size while the
// middle stretches. PixelsPerUnit is how many texels make one canvas unit.
class Sprite {
public:
    Sprite() = default;
    // The whole texture.
    explicit Sprite(std::shared_ptr<const render::Texture> texture, glm::vec4 border = glm::vec4(0));
    Sprite(std::shared_ptr<const render::Texture> texture, Rect texels, glm::vec4 border = glm::vec4(0));

    const render::Texture* Texture() const { return _texture.get(); }
    Rect TextureRect() const { return _texels; }
    // The texture rectangle in texture coordinates (0..1); the whole range without a texture.
    Rect UvRect() const;
    glm::vec4 Border() const { return _border; }
    // The border in texture coordinates: how far in from each edge of UvRect the slices lie.
    glm::vec4 UvBorder() const;
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Clamped to at least a thousandth.
    void SetPixelsPerUnit(float texelsPerUnit);
    explicit operator bool() const { return _texture != nullptr; }

private:
    std::shared_ptr<const render::Texture> _texture;
    Rect _texels;
    glm::vec4 _border{0};
    float _pixelsPerUnit = 1;
};

}  // namespace tb::ui
