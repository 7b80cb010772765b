/*
 * Builds a GL program from a vertex and a fragment source and, on demand, a second one for shadow
 * maps. Load reads the fragment file first because it may name the vertex file. The shader keeps
 * its own copy of the vertex source, from which CasterProgram later builds its program.
 */
#include "engine/render/Shader.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/gl/GlProgram.h"

namespace tb::render {

std::shared_ptr<Shader> Shader::Load(const ContentRoot& root, const std::filesystem::path& directory,
                                     std::string_view name) {
    std::string base(name);
    gl::ShaderSource fragment = gl::ShaderSource::FromFile(root, directory / (base + ".frag"));
    // Shaders that share a vertex stage (full-texture passes) name it; others have their own.
    auto named = fragment.Pragmas("vertex");
    std::string vertexName = !named.empty() && named[0].size() == 1 ? named[0][0] : base;
    gl::ShaderSource vertex = gl::ShaderSource::FromFile(root, directory / (vertexName + ".vert"));
    // The vertex source is copied, not moved, because the constructor below still needs it.
    std::vector<gl::GlProgram::Stage> stages{{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, std::move(fragment)}};
    return std::make_shared<Shader>(base, std::make_unique<gl::GlProgram>(stages), vertex);
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    return GraphicsDevice::Current().FindShader(name);
}

Shader::Shader(std::string name, std::unique_ptr<gl::GlProgram> program, const gl::ShaderSource& vertex)
    : _name(std::move(name)), _program(std::move(program)), _vertex(std::make_unique<gl::ShaderSource>(vertex)) {}

Shader::~Shader() = default;

const gl::GlProgram& Shader::CasterProgram() const {
    if (!_caster) {
        // Depth is written even though the fragment stage is empty, and depth is what a shadow map
        // needs.
        std::vector<gl::GlProgram::Stage> stages{
            {GL_VERTEX_SHADER, *_vertex},
            {GL_FRAGMENT_SHADER, gl::ShaderSource(_vertex->File().parent_path() / "(shadow caster)", "void main() {}\n")}};
        _caster = std::make_unique<gl::GlProgram>(stages);
    }
    return *_caster;
}

}  // namespace tb::render
