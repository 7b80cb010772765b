#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/GpuResource.h"
#include "engine/render/PropertyValues.h"
#include "engine/render/gl/ShaderSource.h"

namespace tb::render::gl {

// Engine-fed uniforms every shader may declare; a location is -1 where the shader does not use it.
struct BuiltinUniforms {
    GLint ObjectToWorld = -1;   // mat4 tb_ObjectToWorld
    GLint NormalMatrix = -1;    // mat3 tb_NormalMatrix
    GLint MatrixVP = -1;        // mat4 tb_MatrixVP
    GLint CameraPosition = -1;  // vec3 tb_CameraPosition
    GLint LightDirection = -1;  // vec3 tb_LightDirection, the way the light travels
    GLint LightColor = -1;      // vec3 tb_LightColor, linear
    GLint AmbientSky = -1;      // vec3 tb_AmbientSky, linear
    GLint AmbientGround = -1;   // vec3 tb_AmbientGround, linear
    GLint WorldToShadow = -1;     // mat4 tb_WorldToShadow: world to the shadow map's (u, v, depth)
    GLint ShadowParams = -1;      // vec4 tb_ShadowParams (see ViewUniforms)
    GLint WorldToOcclusion = -1;  // mat4 tb_WorldToOcclusion: world to the occlusion map's (u, v, height)
    GLint OcclusionParams = -1;   // vec4 tb_OcclusionParams (see ViewUniforms)
    // Texture units of the samplers tb_ShadowMap (sampler2DShadow) and tb_OcclusionMap (sampler2D).
    int ShadowMapUnit = -1;
    int OcclusionMapUnit = -1;
};

// A linked GL program and what it declares: material properties (uniforms), their texture units and
// storage blocks. Compile and link errors are exceptions that name the file and line.
class GlProgram : GpuResource {
public:
    struct Stage {
        GLenum Type;
        ShaderSource Source;
    };
    struct Uniform {
        int Property;
        GLint Location;
        GLenum Type;
        GLint Count;          // array length; 1 for plain values
        int TextureUnit;      // samplers only
        bool BlackWhenUnset;  // samplers: "black" (transparent) instead of white when no texture is set
    };
    // Bound to samplers that have no texture.
    struct Fallbacks {
        GLuint White;
        GLuint Black;
        GLuint Unshadowed;  // a depth texture that compares as lit everywhere
    };
    struct StorageBlock {
        int Property;
        GLuint Binding;
    };

    explicit GlProgram(const std::vector<Stage>& stages);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    GLuint Name() const { return _program; }
    const BuiltinUniforms& Builtins() const { return _builtins; }
    const StorageBlock* FindStorageBlock(int property) const;

    // What a material of this program starts with: zero, or the source's `#pragma default`.
    const PropertyValues& Defaults() const { return _defaults; }
    // Uploads the properties: from `overrides` where it has them, else from `values`; `mainTexture`,
    // when given, stands for "_MainTex". The program must be in use.
    void Upload(const PropertyValues& values, const PropertyValues* overrides, const Texture* mainTexture,
                const Fallbacks& fallbacks) const;
    // Leaves no texture of this program bound once its draw is issued: a texture still bound when it
    // next becomes a draw target can lose that pass's writes (seen, intermittently, on llvmpipe).
    void UnbindTextures() const;

private:
    // Compiled, linked and reflected again from the kept sources.
    void Remake() override;
    void Build();
    void Reflect();
    // Gives a builtin sampler the next unit; false for other names.
    bool ReflectBuiltinSampler(const std::string& name, GLint location, int& nextUnit);
    void ReflectStorageBlocks();
    void ReadDefaults(const std::vector<Stage>& stages);
    void ApplyDefault(const ShaderSource& source, const std::vector<std::string>& pragma);

    std::vector<Stage> _stages;
    GLuint _program = 0;
    BuiltinUniforms _builtins;
    std::vector<Uniform> _uniforms;
    std::vector<StorageBlock> _storageBlocks;
    PropertyValues _defaults;
};

}  // namespace tb::render::gl
