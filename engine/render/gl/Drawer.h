#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"
#include "engine/render/BlendMode.h"
#include "engine/render/GpuResource.h"
#include "engine/render/QuadVertex.h"
#include "engine/render/gl/GlProgram.h"

namespace tb::render {
class Material;
class MeshRenderer;
class PropertyValues;
class Texture;
}  // namespace tb::render

namespace tb::render::gl {

class Framebuffer;
struct GpuMesh;
class MeshCache;
class QuadStream;

// What a draw knows of the view it is part of; colours are linear.
struct ViewUniforms {
    glm::mat4 ViewProjection{1};
    glm::vec3 CameraPosition{0};
    glm::vec3 LightDirection{0, -1, 0};
    glm::vec3 LightColor{1};
    glm::vec3 AmbientSky{0};
    glm::vec3 AmbientGround{0};
    // The light's shadow map (a depth texture); ShadowParams: the share of the light a shadow takes
    // (0: no shadows, nothing sampled), then in world units the filter's radius, the depth bias and the
    // normal offset.
    glm::mat4 WorldToShadow{1};
    glm::vec4 ShadowParams{0};
    GLuint ShadowMap = 0;
    // The blurred heights seen from above; OcclusionParams: the share of the ambient light a full
    // occlusion takes (0: none, nothing sampled), how much of it one unit of map height above a point
    // takes, 0, 0.
    glm::mat4 WorldToOcclusion{1};
    glm::vec4 OcclusionParams{0};
    GLuint OcclusionMap = 0;
};

// Depth and face handling of a draw: camera passes test depth and drop back faces; texture passes
// (texture-space paint, full-texture passes, overlays) draw every fragment. Shadow passes draw the
// material's caster program into depth alone, both faces, pushed back a little; height passes keep
// the highest value written to each texel, both faces, without depth.
enum class Pass { Scene, Flat, Shadow, Height };

// The one place that issues draw calls: meshes with materials, and full-texture passes.
class Drawer : GpuResource {
public:
    Drawer();
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;
    ~Drawer();

    // Draws into whatever target is bound. `mainTexture`, when given, is bound as "_MainTex".
    void Draw(const GpuMesh& mesh, SubMesh range, const glm::mat4& model, const ViewUniforms& view,
              const Material& material, const PropertyValues* overrides, Pass pass,
              const Texture* mainTexture = nullptr) const;
    // Every submesh of a renderer's mesh at its transform, with its material and property block, or
    // with `instead` and no block.
    void Draw(MeshCache& meshes, const MeshRenderer& renderer, const ViewUniforms& view, Pass pass,
              const Material* instead = nullptr) const;
    // Several index ranges of one mesh with the same settings, set up once.
    void Draw(const GpuMesh& mesh, std::span<const SubMesh> ranges, const glm::mat4& model,
              const ViewUniforms& view, const Material& material, const PropertyValues* overrides, Pass pass,
              const Texture* mainTexture = nullptr) const;
    // Camera-facing quads through `stream`, blended by `blend`, never culled; scene passes test depth
    // without writing it. Without a material, the soft particle material draws them.
    void DrawQuads(QuadStream& stream, std::span<const QuadVertex> vertices, const glm::mat4& model,
                   const ViewUniforms& view, const Material* material, const PropertyValues* overrides,
                   BlendMode blend, Pass pass);
    // One pass over all of `target` with `material` (or a plain copy without one), `source` as "_MainTex".
    void Blit(const Texture& source, Framebuffer& target, const Material* material);
    // Bound to samplers that have no texture.
    const GlProgram::Fallbacks& FallbackTextures() const { return _fallbacks; }

private:
    // The fallback textures and the context state every draw relies on.
    void Remake() override;
    void Make();
    void ApplyState(const Material& material, Pass pass) const;
    static void ApplyCasterState(Pass pass);
    static void EndCasterState();
    static void ApplyQuadState(BlendMode blend, Pass pass);
    // A plain copy between targets of one format, without a shader pass.
    static bool TryCopy(const Texture& source, Framebuffer& target);

    GLuint _emptyVertexArray = 0;
    GlProgram::Fallbacks _fallbacks{};
    std::unique_ptr<Material> _copy;
    std::unique_ptr<Material> _particles;
};

}  // namespace tb::render::gl
