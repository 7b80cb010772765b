#include "engine/render/Shader.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/gl/GlProgram.h"

namespace tb::render {

std::shared_ptr<Shader> Shader::Load(const std::filesystem::path& directory, std::string_view name) {
    std::string base(name);
    gl::ShaderSource fragment = gl::ShaderSource::FromFile(directory / (base + ".frag"));
    // Shaders that share a vertex stage (full-texture passes) name it; others have their own.
    auto named = fragment.Pragmas("vertex");
    std::string vertexName = !named.empty() && named[0].size() == 1 ? named[0][0] : base;
    std::vector<gl::GlProgram::Stage> stages{
        {GL_VERTEX_SHADER, gl::ShaderSource::FromFile(directory / (vertexName + ".vert"))},
        {GL_FRAGMENT_SHADER, std::move(fragment)},
    };
    return std::make_shared<Shader>(base, std::make_unique<gl::GlProgram>(stages));
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    return GraphicsDevice::Current().FindShader(name);
}

Shader::Shader(std::string name, std::unique_ptr<gl::GlProgram> program)
    : _name(std::move(name)), _program(std::move(program)) {}

Shader::~Shader() = default;

}  // namespace tb::render
