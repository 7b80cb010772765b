/*
 * Turns meshes, camera-facing quads and full-target passes into GL draw calls. A draw sets the
 * depth, culling and blend state of its pass, makes the program current, uploads built-in and
 * material values, draws from a bound vertex array, then unbinds that array and the textures. Make
 * sets the winding, depth comparison, default attributes and fallback textures once per context,
 * and the draws rely on these without setting them again. A blit without a material first tries a
 * framebuffer copy and runs a shader pass only when that is refused.
 */
#include "engine/render/gl/Drawer.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/QuadStream.h"

namespace tb::render::gl {
namespace {

void SetMatrix(GLint location, const glm::mat4& m) {
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

void SetVec3(GLint location, const glm::vec3& v) {
    if (location >= 0) glUniform3fv(location, 1, glm::value_ptr(v));
}

// A negative unit means there is no sampler to fill. Otherwise something is always bound, the
// fallback standing in for texture 0. The active texture unit stays changed afterwards.
void BindBuiltinTexture(int unit, GLuint texture, GLuint fallback) {
    if (unit < 0) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : fallback);
}

void SetVec4(GLint location, const glm::vec4& v) {
    if (location >= 0) glUniform4fv(location, 1, glm::value_ptr(v));
}

void SetBuiltins(const BuiltinUniforms& builtins, const glm::mat4& model, const ViewUniforms& view,
                 const GlProgram::Fallbacks& fallbacks) {
    SetMatrix(builtins.ObjectToWorld, model);
    if (builtins.NormalMatrix >= 0) {
        // The inverse transpose keeps normals perpendicular under uneven scale: a model scaled by
        // (2, 1, 1) gives (0.5, 1, 1) here. The inverse is costly enough to compute only for
        // programs that have the uniform.
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix3fv(builtins.NormalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    }
    SetMatrix(builtins.MatrixVP, view.ViewProjection);
    SetVec3(builtins.CameraPosition, view.CameraPosition);
    SetVec3(builtins.LightDirection, view.LightDirection);
    SetVec3(builtins.LightColor, view.LightColor);
    SetVec3(builtins.AmbientSky, view.AmbientSky);
    SetVec3(builtins.AmbientGround, view.AmbientGround);
    SetMatrix(builtins.WorldToShadow, view.WorldToShadow);
    // Without a map the parameters go to zero whatever the view holds, which switches the shadow
    // off in the shader; the occlusion parameters below follow the same rule.
    SetVec4(builtins.ShadowParams, view.ShadowMap ? view.ShadowParams : glm::vec4(0));
    BindBuiltinTexture(builtins.ShadowMapUnit, view.ShadowMap, fallbacks.Unshadowed);
    SetMatrix(builtins.WorldToOcclusion, view.WorldToOcclusion);
    SetVec4(builtins.OcclusionParams, view.OcclusionMap ? view.OcclusionParams : glm::vec4(0));
    BindBuiltinTexture(builtins.OcclusionMapUnit, view.OcclusionMap, fallbacks.Black);
}

// Makes a 1 x 1 texture with all four channels at `value`, alpha included, and leaves it bound.
// Its storage has a single immutable level, so it is complete even with the default mipmapping
// filter.
GLuint OneTexel(uint8_t value) {
    const uint8_t texel[4] = {value, value, value, value};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    return texture;
}

// The farthest depth, compared as a shadow map is: lit wherever it is sampled.
GLuint FarDepth() {
    // All bits set is the largest unsigned integer, which GL normalises to a depth of 1.0. With
    // the LEQUAL comparison below, a reference depth of 0.7 passes because 0.7 <= 1.0.
    const GLuint farthest = 0xffffffffu;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, 1, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &farthest);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

Drawer::Drawer() { Make(); }

void Drawer::Remake() { Make(); }

// Runs at construction and again from Remake. It overwrites the old names without deleting them,
// so it must not be called while they are still in use.
void Drawer::Make() {
    // A core profile refuses to draw with no vertex array bound, so Blit binds this one although
    // it reads no attributes.
    glGenVertexArrays(1, &_emptyVertexArray);
    _fallbacks.White = OneTexel(255);
    _fallbacks.Black = OneTexel(0);
    _fallbacks.Unshadowed = FarDepth();
    // What a shader reads for an attribute the mesh does not have.
    glVertexAttrib3f(kNormalAttribute, 0, 1, 0);
    // These current attribute values belong to the context, not to a vertex array, so one call
    // serves every mesh that leaves the attribute disabled.
    glVertexAttrib2f(kUvAttribute, 0, 0);
    // Front faces wind clockwise on screen, as left-handed meshes are authored.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
}

Drawer::~Drawer() {
    if (!DeviceAlive()) return;
    glDeleteVertexArrays(1, &_emptyVertexArray);
    glDeleteTextures(1, &_fallbacks.White);
    glDeleteTextures(1, &_fallbacks.Black);
    glDeleteTextures(1, &_fallbacks.Unshadowed);
}

// Expects EndCasterState to have run just before: the height branch does not turn polygon offset
// off itself, and the shadow branch leaves the blend equation alone.
void Drawer::ApplyCasterState(Pass pass) {
    glDisable(GL_CULL_FACE);
    if (pass == Pass::Shadow) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // The first number scales with the triangle's depth slope, the second adds a constant in
        // the smallest depth steps, so steep faces are pushed back further than flat ones.
        glPolygonOffset(1.5f, 2.0f);
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // GL_MAX ignores the blend factors, so none are set. Heights 0.3, 0.7 and 0.5 written to one
    // texel leave 0.7 in any draw order, which is why no depth test is needed.
    glBlendEquation(GL_MAX);
}

void Drawer::ApplyState(const Material& material, Pass pass) const {
    // Comes first because the Scene and Flat paths set neither polygon offset nor the blend
    // equation; after a height pass they would go on blending by maximum.
    EndCasterState();
    if (pass == Pass::Shadow || pass == Pass::Height) {
        ApplyCasterState(pass);
        return;
    }
    bool scene = pass == Pass::Scene;
    if (scene) {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
    }
    // Only opaque scene draws write depth. Transparent ones are still tested against it but do not
    // hide what is drawn behind them later.
    glDepthMask(scene && !material.Transparent() ? GL_TRUE : GL_FALSE);
    if (material.Transparent()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void Drawer::EndCasterState() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBlendEquation(GL_FUNC_ADD);
}

void Drawer::ApplyQuadState(BlendMode blend, Pass pass) {
    EndCasterState();
    if (pass == Pass::Scene)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Worked for "over": a target alpha of 1 under a source alpha of 0.25 becomes 0.25 + 1 * 0.75
    // = 1. Additive takes 0 of the source's alpha and keeps all of the target's.
    glEnable(GL_BLEND);
    // The target's alpha composites as "over" (or stays, for light added), so an opaque frame stays opaque.
    if (blend == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Drawer::Draw(const GpuMesh& mesh, SubMesh range, const glm::mat4& model, const ViewUniforms& view,
                  const Material& material, const PropertyValues* overrides, Pass pass,
                  const Texture* mainTexture) const {
    Draw(mesh, std::span(&range, 1), model, view, material, overrides, pass, mainTexture);
}

// The renderer must have a mesh, and a material too unless `instead` is given, as both are
// dereferenced unchecked. Each submesh goes through the full setup again.
void Drawer::Draw(MeshCache& meshes, const MeshRenderer& renderer, const ViewUniforms& view, Pass pass,
                  const Material* instead) const {
    const Mesh& mesh = *renderer.GetMesh();
    const GpuMesh& gpu = meshes.Get(mesh);
    glm::mat4 model = renderer.GetTransform().LocalToWorld();
    const Material& material = instead ? *instead : *renderer.SharedMaterial();
    const PropertyValues* block = instead ? nullptr : renderer.PropertyBlock();
    for (int submesh = 0; submesh < mesh.SubMeshCount(); ++submesh)
        Draw(gpu, mesh.GetSubMesh(submesh), model, view, material, block, pass);
}

void Drawer::Draw(const GpuMesh& mesh, std::span<const SubMesh> ranges, const glm::mat4& model,
                  const ViewUniforms& view, const Material& material, const PropertyValues* overrides,
                  Pass pass, const Texture* mainTexture) const {
    // Only shadow passes take the caster program; height passes run the material's ordinary one.
    const GlProgram& program =
        pass == Pass::Shadow ? material.GetShader().CasterProgram() : material.GetShader().Program();
    ApplyState(material, pass);
    // Has to precede the uploads, since glUniform calls write to whichever program is current.
    glUseProgram(program.Name());
    SetBuiltins(program.Builtins(), model, view, _fallbacks);
    program.Upload(material, overrides, mainTexture, _fallbacks);
    glBindVertexArray(mesh.VertexArray);
    for (const SubMesh& range : ranges) {
        // GL wants the start as a byte offset into the bound index buffer: IndexStart 6 becomes 6
        // * 4 = 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(range.IndexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(range.IndexStart) * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
    program.UnbindTextures();
}

void Drawer::DrawQuads(QuadStream& stream, std::span<const QuadVertex> vertices, const glm::mat4& model,
                       const ViewUniforms& view, const Material* material, const PropertyValues* overrides,
                       BlendMode blend, Pass pass) {
    // Less than one whole quad draws nothing and leaves the GL state untouched.
    if (vertices.size() < 4) return;
    if (!material) {
        // Made at the first draw that needs it, then kept for later ones.
        if (!_particles) _particles = std::make_unique<Material>(Shader::Find("particles"));
        material = _particles.get();
    }
    const GlProgram& program = material->GetShader().Program();
    ApplyQuadState(blend, pass);
    glUseProgram(program.Name());
    SetBuiltins(program.Builtins(), model, view, _fallbacks);
    program.Upload(*material, overrides, nullptr, _fallbacks);
    stream.Upload(vertices);
    // Starts at offset 0 of the index buffer that the stream's upload must leave bound. The
    // division drops leftovers: 10 vertices make 2 quads.
    glDrawElements(GL_TRIANGLES, QuadStream::IndexCount(vertices.size() / 4), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    program.UnbindTextures();
}

bool Drawer::TryCopy(const Texture& source, Framebuffer& target) {
    auto* texture = dynamic_cast<const RenderTexture*>(&source);
    const Framebuffer* from = texture ? texture->CreatedTarget() : nullptr;
    // Refuses a source that is not a render texture, has no created target or differs in format;
    // nothing has been bound by then, so Blit can go on with its shader pass.
    if (!from || from->ColorFormat() != target.ColorFormat()) return false;
    glm::ivec2 in = from->Size(), out = target.Size();
    // Equal sizes map texel to texel, so linear filtering is kept for a bilinear source whose size
    // really changes.
    bool stretched = in != out && source.GetFilterMode() == FilterMode::Bilinear;
    from->BindRead();
    target.BindDraw();
    glBlitFramebuffer(0, 0, in.x, in.y, 0, 0, out.x, out.y, GL_COLOR_BUFFER_BIT,
                      stretched ? GL_LINEAR : GL_NEAREST);
    return true;
}

void Drawer::Blit(const Texture& source, Framebuffer& target, const Material* material) {
    // Between render textures of one format the driver copies about ten times faster than a pass.
    if (!material && TryCopy(source, target)) return;
    if (!material) {
        if (!_copy) _copy = std::make_unique<Material>(Shader::Find("blit"));
        material = _copy.get();
    }
    const GlProgram& program = material->GetShader().Program();
    target.BindDraw();
    // Flat ignores depth, but the material's transparency still decides whether the result is
    // blended over the target or replaces it.
    ApplyState(*material, Pass::Flat);
    glUseProgram(program.Name());
    program.Upload(*material, nullptr, &source, _fallbacks);
    // A default view has identity matrices and no maps, so built-in samplers get their fallbacks.
    SetBuiltins(program.Builtins(), glm::mat4(1), ViewUniforms{}, _fallbacks);
    // One triangle over the whole target; the vertex shader makes it from the vertex index.
    glBindVertexArray(_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    program.UnbindTextures();
}

}  // namespace tb::render::gl
