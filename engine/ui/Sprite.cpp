/*
 * Keeps a texture with a rectangle and border in texels, and divides both by the texture's size
 * when texture coordinates are asked for.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"

namespace tb::ui {

// _texels reads the member _texture, which is declared and so initialised first; the parameter has
// already been moved from.
Sprite::Sprite(std::shared_ptr<const render::Texture> texture, glm::vec4 border)
    : _texture(std::move(texture)),
      _texels{glm::vec2(0), _texture ? glm::vec2(_texture->Width(), _texture->Height()) : glm::vec2(0)},
      _border(border) {}

Sprite::Sprite(std::shared_ptr<const render::Texture> texture, Rect texels, glm::vec4 border)
    : _texture(std::move(texture)), _texels(texels), _border(border) {}

Rect Sprite::UvRect() const {
    if (!_texture) return {glm::vec2(0), glm::vec2(1)};
    glm::vec2 size(_texture->Width(), _texture->Height());
    // Texels 64 to 96 of a 256-wide texture give Min 0.25 and Size 0.125.
    return {_texels.Min / size, _texels.Size / size};
}

glm::vec4 Sprite::UvBorder() const {
    if (!_texture) return glm::vec4(0);
    glm::vec2 size(_texture->Width(), _texture->Height());
    return _border / glm::vec4(size, size);
}

void Sprite::SetPixelsPerUnit(float texelsPerUnit) { _pixelsPerUnit = glm::max(texelsPerUnit, 1e-3f); }

}  // namespace tb::ui
