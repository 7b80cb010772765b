#include "engine/render/gl/GlProgram.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlCapabilities.h"

namespace tb::render::gl {
namespace {

// Pairs a uniform name with the field that receives its location, so Reflect can store it through
// a member pointer. A new engine uniform needs both a field in BuiltinUniforms and a row here;
// without the row it is taken for a material property.
constexpr struct {
    std::string_view Name;
    GLint BuiltinUniforms::*Location;
} kBuiltins[] = {
    {"tb_ObjectToWorld", &BuiltinUniforms::ObjectToWorld},
    {"tb_NormalMatrix", &BuiltinUniforms::NormalMatrix},
    {"tb_MatrixVP", &BuiltinUniforms::MatrixVP},
    {"tb_CameraPosition", &BuiltinUniforms::CameraPosition},
    {"tb_LightDirection", &BuiltinUniforms::LightDirection},
    {"tb_LightColor", &BuiltinUniforms::LightColor},
    {"tb_AmbientSky", &BuiltinUniforms::AmbientSky},
    {"tb_AmbientGround", &BuiltinUniforms::AmbientGround},
    {"tb_WorldToShadow", &BuiltinUniforms::WorldToShadow},
    {"tb_ShadowParams", &BuiltinUniforms::ShadowParams},
    {"tb_WorldToOcclusion", &BuiltinUniforms::WorldToOcclusion},
    {"tb_OcclusionParams", &BuiltinUniforms::OcclusionParams},
};

// Samplers are kept apart from the table above because callers need the texture unit to bind to,
// not the location.
constexpr struct {
    std::string_view Name;
    int BuiltinUniforms::*Unit;
} kBuiltinSamplers[] = {
    {"tb_ShadowMap", &BuiltinUniforms::ShadowMapUnit},
    {"tb_OcclusionMap", &BuiltinUniforms::OcclusionMapUnit},
};

// Programs and shaders have separate query functions, hence the flag. Call this before deleting
// the object, since the log goes with it.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating NUL and is 0 when there is no log; one character at least
    // keeps the buffer a valid empty string.
    std::string log(std::max(length, 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    // Going through c_str() cuts the string at the first NUL, so the terminator does not end up
    // inside error messages.
    return log.c_str();
}

// Returns a shader the caller must delete, or throws after deleting it. The header takes the place
// of the stage's own #version line, so one source serves desktop and ES.
GLuint Compile(const GlProgram::Stage& stage, std::string_view header) {
    GLuint shader = glCreateShader(stage.Type);
    std::string source = stage.Source.WithHeader(header).Text();
    // The pointer refers into `source`, which has to live until glShaderSource has copied the
    // text.
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("shader error: " + stage.Source.DescribeCompileError(log));
}

// Names all stages in a link error, as in "a.vert + a.frag", because a link failure may come from
// a mismatch between them rather than from one file.
std::string StageFiles(const std::vector<GlProgram::Stage>& stages) {
    std::string files;
    for (const auto& stage : stages) files += (files.empty() ? "" : " + ") + stage.Source.File().string();
    return files;
}

// Lets an int property feed a float uniform: 3 becomes 3.0. Kinds other than int and float give 0.
float AsFloat(const PropertyValue& value) {
    if (auto* i = std::get_if<int>(&value)) return static_cast<float>(*i);
    auto* f = std::get_if<float>(&value);
    return f ? *f : 0.0f;
}

// The reverse of AsFloat; the fraction is cut off toward zero, so 2.9 becomes 2.
int AsInt(const PropertyValue& value) {
    if (auto* f = std::get_if<float>(&value)) return static_cast<int>(*f);
    auto* i = std::get_if<int>(&value);
    return i ? *i : 0;
}

template <class T>
GLsizei ArrayCount(const std::vector<T>& values, GLint declared) {
    // The smaller of what is given and what the shader declares: 8 values for a 4-element array
    // upload 4, while 2 values upload 2 and leave the last two elements as they were. For a plain
    // uniform this gives at most 1, as GL rejects a larger count there.
    return static_cast<GLsizei>(std::min<size_t>(values.size(), static_cast<size_t>(declared)));
}

// Vector properties are stored as vec4 whatever the uniform's size; vec2 and vec3 uniforms read
// just the leading components. Longer arrays go to vec4 uniforms alone, because GL would read vec3
// elements tightly packed while the stored ones are four floats apart.
void UploadVector(const GlProgram::Uniform& uniform, const PropertyValue& value) {
    const float* data = nullptr;
    GLsizei count = 1;
    if (auto* array = std::get_if<std::vector<glm::vec4>>(&value)) {
        data = &(*array)[0][0];
        count = ArrayCount(*array, uniform.Count);
    } else if (auto* vector = std::get_if<glm::vec4>(&value)) {
        data = &(*vector)[0];
    }
    // A value of another kind, such as a float set on a vector uniform, leaves the uniform
    // unchanged.
    if (!data || count == 0) return;
    if (uniform.Type == GL_FLOAT_VEC4)
        glUniform4fv(uniform.Location, count, data);
    else if (uniform.Type == GL_FLOAT_VEC3 && count == 1)
        glUniform3fv(uniform.Location, 1, data);
    else if (uniform.Type == GL_FLOAT_VEC2 && count == 1)
        glUniform2fv(uniform.Location, 1, data);
}

// The type the shader declares picks the GL call, and the stored value is converted to fit it.
// glUniform calls act on the program in use, so that must be the one `uniform` came from.
void UploadValue(const GlProgram::Uniform& uniform, const PropertyValue& value) {
    switch (uniform.Type) {
        case GL_FLOAT:
            if (auto* array = std::get_if<std::vector<float>>(&value)) {
                if (!array->empty())
                    glUniform1fv(uniform.Location, ArrayCount(*array, uniform.Count), array->data());
            } else {
                glUniform1f(uniform.Location, AsFloat(value));
            }
            break;
        case GL_INT:
        case GL_BOOL:
            glUniform1i(uniform.Location, AsInt(value));
            break;
        case GL_FLOAT_VEC2:
        case GL_FLOAT_VEC3:
        case GL_FLOAT_VEC4:
            UploadVector(uniform, value);
            break;
        default:
            break;  // matrices and other kinds are not material properties
    }
}

}  // namespace

GlProgram::GlProgram(const std::vector<Stage>& stages) : _stages(stages) { Build(); }

// The old name is dropped without glDeleteProgram, as in a new context the same number may belong
// to another object. The lists must be emptied because reflection appends to them.
void GlProgram::Remake() {
    _program = 0;
    _builtins = {};
    _uniforms.clear();
    _storageBlocks.clear();
    Build();
}

// Serves both the constructor and Remake. Reflection has to precede ReadDefaults, which walks the
// uniforms it found.
void GlProgram::Build() {
    const std::vector<Stage>& stages = _stages;
    const GlCapabilities& capabilities = GraphicsDevice::Current().Capabilities();
    std::vector<GLuint> shaders;
    try {
        for (const Stage& stage : stages) shaders.push_back(Compile(stage, capabilities.ShaderHeader));
    } catch (...) {
        // Stages compiled before the failing one are not yet owned by anything, so they are
        // released here.
        for (GLuint shader : shaders) glDeleteShader(shader);
        throw;
    }
    _program = glCreateProgram();
    for (GLuint shader : shaders) glAttachShader(_program, shader);
    glLinkProgram(_program);
    // Attached shaders are merely marked for deletion; GL frees them together with the program.
    for (GLuint shader : shaders) glDeleteShader(shader);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(_program, true);
        // A constructor that throws gets no destructor call, so the program is deleted here.
        // Zeroing the name keeps a later destructor, after a failed Remake, from deleting it
        // twice: GL ignores 0.
        glDeleteProgram(_program);
        _program = 0;
        throw std::runtime_error("shader error: " + StageFiles(stages) +
                                 ": link failed: " + log.substr(0, log.find('\n')));
    }
    Reflect();
    // Contexts without compute know nothing of storage blocks.
    if (capabilities.Compute) ReflectStorageBlocks();
    ReadDefaults(stages);
}

GlProgram::~GlProgram() {
    if (DeviceAlive()) glDeleteProgram(_program);
}

// Sorts each active uniform into engine uniform, engine sampler or material property. Uniforms the
// linker removed are not listed and so take up no entry.
void GlProgram::Reflect() {
    GLint count = 0, maxLength = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::string buffer(std::max(maxLength, 1), '\0');
    // Needed by the glUniform1i calls below, which set sampler units on the program in use. It
    // stays in use afterwards.
    glUseProgram(_program);
    // One counter runs through engine and material samplers alike, so no two share a unit:
    // _MainTex, tb_ShadowMap and _Detail, found in that order, get 0, 1 and 2.
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_program, i, maxLength, &length, &size, &type, buffer.data());
        std::string name(buffer.data(), length);
        if (name.ends_with("[0]")) name.resize(name.size() - 3);
        GLint location = glGetUniformLocation(_program, name.c_str());
        if (location < 0) continue;  // a member of a uniform block
        auto builtin = std::find_if(std::begin(kBuiltins), std::end(kBuiltins),
                                    [&](const auto& b) { return b.Name == name; });
        if (builtin != std::end(kBuiltins)) {
            _builtins.*(builtin->Location) = location;
            continue;
        }
        if (ReflectBuiltinSampler(name, location, nextUnit)) continue;
        // Unit -1 marks a uniform that is not a texture; ReadDefaults, Upload and UnbindTextures
        // all test for it.
        Uniform uniform{PropertyToID(name), location, type, size, -1, false};
        if (type == GL_SAMPLER_2D) {
            uniform.TextureUnit = nextUnit++;
            glUniform1i(location, uniform.TextureUnit);
        }
        _uniforms.push_back(uniform);
    }
}

bool GlProgram::ReflectBuiltinSampler(const std::string& name, GLint location, int& nextUnit) {
    for (const auto& sampler : kBuiltinSamplers) {
        if (sampler.Name != name) continue;
        _builtins.*(sampler.Unit) = nextUnit;
        glUniform1i(location, nextUnit++);
        return true;
    }
    return false;
}

// Records which buffer binding the shader gives each block, so a buffer can be bound by property
// ID. Needs program interface queries, which is why Build calls it just for contexts with compute.
void GlProgram::ReflectStorageBlocks() {
    GLint count = 0;
    glGetProgramInterfaceiv(_program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        glGetProgramResourceName(_program, GL_SHADER_STORAGE_BLOCK, i, sizeof name, nullptr, name);
        const GLenum property = GL_BUFFER_BINDING;
        GLint binding = 0;
        glGetProgramResourceiv(_program, GL_SHADER_STORAGE_BLOCK, i, 1, &property, 1, nullptr, &binding);
        _storageBlocks.push_back({PropertyToID(name), static_cast<GLuint>(binding)});
    }
}

// Null when the program has no such block, or when the context lacks compute and none were read.
// The pointer lasts until Remake clears the list.
const GlProgram::StorageBlock* GlProgram::FindStorageBlock(int property) const {
    for (const StorageBlock& block : _storageBlocks) {
        if (block.Property == property) return &block;
    }
    return nullptr;
}

void GlProgram::ReadDefaults(const std::vector<Stage>& stages) {
    for (const Uniform& uniform : _uniforms) {
        // Textures have no entry in the defaults; their default is the BlackWhenUnset flag.
        if (uniform.TextureUnit >= 0) continue;
        bool array = uniform.Count > 1;
        if (uniform.Type == GL_FLOAT && array)
            _defaults.SetFloatArray(uniform.Property, std::vector<float>(uniform.Count));
        else if (uniform.Type == GL_FLOAT_VEC4 && array) {
            _defaults.SetVectorArray(uniform.Property, std::vector<glm::vec4>(uniform.Count));
        } else if (uniform.Type == GL_FLOAT)
            _defaults.SetFloat(uniform.Property, 0);
        else if (uniform.Type == GL_INT || uniform.Type == GL_BOOL)
            _defaults.SetInt(uniform.Property, 0);
        else if (uniform.Type == GL_FLOAT_VEC2 || uniform.Type == GL_FLOAT_VEC3 ||
                 uniform.Type == GL_FLOAT_VEC4) {
            _defaults.SetVector(uniform.Property, glm::vec4(0));
        }
    }
    for (const Stage& stage : stages) {
        for (const auto& pragma : stage.Source.Pragmas("default")) ApplyDefault(stage.Source, pragma);
    }
}

void GlProgram::ApplyDefault(const ShaderSource& source, const std::vector<std::string>& pragma) {
    if (pragma.empty())
        throw std::runtime_error("shader error: " + source.File().string() +
                                 ": #pragma default needs a name");
    const std::string& name = pragma[0];
    std::span<const std::string> values = std::span(pragma).subspan(1);
    int property = PropertyToID(name);
    auto found = std::find_if(_uniforms.begin(), _uniforms.end(),
                              [&](const Uniform& u) { return u.Property == property; });
    if (found == _uniforms.end()) return;  // declared but unused: the compiler dropped it
    Uniform* uniform = &*found;
    auto bad = [&](const std::string& why) {
        return std::runtime_error("shader error: " + source.File().string() + ": #pragma default " + name +
                                  ": " + why);
    };
    if (uniform->TextureUnit >= 0) {
        if (values.size() != 1 || (values[0] != "black" && values[0] != "white")) {
            throw bad("a texture default is black or white");
        }
        uniform->BlackWhenUnset = values[0] == "black";
        return;
    }
    // Components not given stay 0: "_Tint 1 0.5" yields (1, 0.5, 0, 0).
    glm::vec4 v(0);
    if (values.empty() || values.size() > 4) throw bad("give one to four numbers");
    try {
        // std::stof throws both for text that is no number and for one out of range; the catch
        // turns either into the same message.
        for (size_t i = 0; i < values.size(); ++i) v[static_cast<int>(i)] = std::stof(values[i]);
    } catch (const std::exception&) {
        throw bad("the values are not numbers");
    }
    if (uniform->Type == GL_FLOAT)
        _defaults.SetFloat(uniform->Property, v[0]);
    else if (uniform->Type == GL_INT || uniform->Type == GL_BOOL)
        _defaults.SetInt(uniform->Property, static_cast<int>(v[0]));
    else
        _defaults.SetVector(uniform->Property, v);
}

void GlProgram::Upload(const PropertyValues& values, const PropertyValues* overrides,
                       const Texture* mainTexture, const Fallbacks& fallbacks) const {
    static const int kMainTex = PropertyToID("_MainTex");
    for (const Uniform& uniform : _uniforms) {
        if (uniform.TextureUnit >= 0) {
            // For textures the order is `mainTexture`, then `overrides`, then `values`. A texture
            // whose native handle is 0 counts as unset, like a missing one.
            const Texture* texture = uniform.Property == kMainTex ? mainTexture : nullptr;
            if (!texture && overrides) texture = overrides->GetTexture(uniform.Property);
            if (!texture) texture = values.GetTexture(uniform.Property);
            GLuint handle = texture ? texture->NativeHandle() : 0;
            glActiveTexture(GL_TEXTURE0 + uniform.TextureUnit);
            if (!handle) handle = uniform.BlackWhenUnset ? fallbacks.Black : fallbacks.White;
            // Bound even when nothing is set; otherwise the unit would still show whatever an
            // earlier draw left there.
            glBindTexture(GL_TEXTURE_2D, handle);
            continue;
        }
        const PropertyValue* value = overrides ? overrides->Find(uniform.Property) : nullptr;
        if (!value) value = values.Find(uniform.Property);
        // With no value in either set, the uniform keeps what was last uploaded to this program.
        if (value) UploadValue(uniform, *value);
    }
}

// Covers the engine samplers as well, though Upload does not bind those. Units of -1, meaning no
// sampler, are skipped.
void GlProgram::UnbindTextures() const {
    auto unbind = [](int unit) {
        if (unit < 0) return;
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    };
    for (const Uniform& uniform : _uniforms) unbind(uniform.TextureUnit);
    for (const auto& sampler : kBuiltinSamplers) unbind(_builtins.*(sampler.Unit));
}

}  // namespace tb::render::gl
