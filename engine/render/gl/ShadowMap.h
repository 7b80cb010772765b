#pragma once

#include <epoxy/gl.h>

#include <span>

#include "engine/core/Math.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Lighting.h"

namespace tb::render {
class GraphicsDevice;
class MeshRenderer;
}  // namespace tb::render

namespace tb::render::gl {

struct ViewUniforms;

// The light's view of the casters' depth, for soft shadows: an orthographic box along the light
// around the shadow sphere, deeper towards the light so that what stands above the sphere still casts.
// Sampled through hardware depth comparison with bilinear filtering.
class ShadowMap : GpuResource {
public:
    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // World to the light's clip space.
    static glm::mat4 LightViewProjection(glm::vec3 direction, const Lighting::ShadowSettings& settings);

    // Draws the casters into the map and points `view` at it.
    void Render(GraphicsDevice& device, std::span<MeshRenderer* const> casters, const Lighting& lighting,
                ViewUniforms& view);

private:
    // Made again at the next Render.
    void Remake() override;
    void Prepare(int resolution);
    void Destroy();

    int _resolution = 0;
    GLuint _texture = 0;
    GLuint _framebuffer = 0;
};

}  // namespace tb::render::gl
