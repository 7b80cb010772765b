#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tb {
class ContentRoot;
}

namespace tb::render {

namespace gl {
class GlProgram;
class ShaderSource;
}  // namespace gl

// A vertex and fragment program, loaded from `<name>.frag` and `<name>.vert`, or the vertex file that
// the fragment source names with `#pragma vertex <file>`. Property defaults come from
// `#pragma default <property> <values>` lines. A source that does not compile or link is an error
// naming the file and line.
class Shader {
public:
    static std::shared_ptr<Shader> Load(const ContentRoot& root, const std::filesystem::path& directory,
                                        std::string_view name);
    // The shader of that name from the current device's shader folder, loaded once.
    static std::shared_ptr<Shader> Find(std::string_view name);

    Shader(std::string name, std::unique_ptr<gl::GlProgram> program, const gl::ShaderSource& vertex);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    const std::string& Name() const { return _name; }
    const gl::GlProgram& Program() const { return *_program; }
    // The shader's own vertex stage with a fragment stage that writes nothing: what draws its meshes
    // into a shadow map, placed exactly as the shader places them. Compiled on first use.
    const gl::GlProgram& CasterProgram() const;

private:
    std::string _name;
    std::unique_ptr<gl::GlProgram> _program;
    std::unique_ptr<gl::ShaderSource> _vertex;
    mutable std::unique_ptr<gl::GlProgram> _caster;
};

}  // namespace tb::render
