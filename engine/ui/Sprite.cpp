#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"

namespace tb::ui {

Sprite::Sprite(std::shared_ptr<const render::Texture> texture)
    : _texture(std::move(texture)),
      _texels{glm::vec2(0), _texture ? glm::vec2(_texture->Width(), _texture->Height()) : glm::vec2(0)} {}

Sprite::Sprite(std::shared_ptr<const render::Texture> texture, Rect texels)
    : _texture(std::move(texture)), _texels(texels) {}

Rect Sprite::UvRect() const {
    if (!_texture) return {glm::vec2(0), glm::vec2(1)};
    glm::vec2 size(_texture->Width(), _texture->Height());
    return {_texels.Min / size, _texels.Size / size};
}

}  // namespace tb::ui
