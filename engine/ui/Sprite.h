#pragma once

#include <memory>

#include "engine/ui/Rect.h"

namespace tb::render {
class Texture;
}

namespace tb::ui {

// A picture for images: a texture, or a rectangle of one (in texels, from the bottom-left). Copies
// share the texture, which lives as long as a sprite uses it.
class Sprite {
public:
    Sprite() = default;
    // The whole texture.
    explicit Sprite(std::shared_ptr<const render::Texture> texture);
    Sprite(std::shared_ptr<const render::Texture> texture, Rect texels);

    const render::Texture* Texture() const { return _texture.get(); }
    Rect TextureRect() const { return _texels; }
    // The texture rectangle in texture coordinates (0..1); the whole range without a texture.
    Rect UvRect() const;
    explicit operator bool() const { return _texture != nullptr; }

private:
    std::shared_ptr<const render::Texture> _texture;
    Rect _texels;
};

}  // namespace tb::ui
