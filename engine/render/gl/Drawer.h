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
class PropertyValues;
class Texture;
}  // namespace tb::render

namespace tb::render::gl {

class Framebuffer;
struct GpuMesh;
class QuadStream;

// What a draw knows of the view it is part of; colours are linear.
struct ViewUniforms {
    glm::mat4 ViewProjection{1};
    glm::vec3 CameraPosition{0};
    glm::vec3 LightDirection{0, -1, 0};
    glm::vec3 LightColor{1};
    glm::vec3 AmbientSky{0};
    glm::vec3 AmbientGround{0};
};

// Depth and face handling of a draw: camera passes test depth and drop back faces; texture passes
// (texture-space paint, full-texture passes, overlays) draw every fragment.
enum class Pass { Scene, Flat };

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
    void ApplyState(const Material& material, Pass pass) const;
    static void ApplyQuadState(BlendMode blend, Pass pass);
    // A plain copy between targets of one format, without a shader pass.
    static bool TryCopy(const Texture& source, Framebuffer& target);

    GLuint _emptyVertexArray = 0;
    GlProgram::Fallbacks _fallbacks{};
    std::unique_ptr<Material> _copy;
    std::unique_ptr<Material> _particles;
};

}  // namespace tb::render::gl
