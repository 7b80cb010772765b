/*
 * Starts a material from its shader program's default property values, and refuses a null shader
 * before the program is touched.
 */
#include "engine/render/Material.h"

#include <stdexcept>

#include "engine/render/Shader.h"
#include "engine/render/gl/GlProgram.h"

namespace tb::render {

Material::Material(std::shared_ptr<Shader> shader) : _shader(std::move(shader)) {
    if (!_shader) throw std::invalid_argument("a material needs a shader");
    static_cast<PropertyValues&>(*this) = _shader->Program().Defaults();
}

}  // namespace tb::render
