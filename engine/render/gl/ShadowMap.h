#pragma once

#include <epoxy/gl.h>

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Lighting.h"
#include "engine/render/gl/CasterSet.h"

namespace tb::render {
class GraphicsDevice;
class MeshRenderer;
}  // namespace tb::render

namespace tb::render::gl {

struct ViewUniforms;

// The light's view of the casters' depth, for soft shadows: an orthographic box along the light
// around the shadow sphere, deeper towards the light so that what stands above the sphere still casts.
// Sampled through hardware depth comparison with bilinear filtering. What stood still since the last
// frame is kept in a map of its own, drawn again only when that part changes; casters that moved
// since (the ball, as it rolls over a still board) are drawn each frame over a copy of it.
class ShadowMap : GpuResource {
public:
    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // World to the light's clip space.
    static glm::mat4 LightViewProjection(glm::vec3 direction, const Lighting::ShadowSettings& settings);

    // Draws the casters into the map, as far as they changed, and points `view` at it.
    void Render(GraphicsDevice& device, std::span<MeshRenderer* const> casters, const Lighting& lighting,
                ViewUniforms& view);

private:
    // One depth texture with its framebuffer.
    struct Depth {
        GLuint Texture = 0;
        GLuint Framebuffer = 0;
        void Make(int resolution);
        void Destroy();
        void Bind(int resolution) const;
    };

    // Made again at the next Render.
    void Remake() override;
    void Prepare(int resolution);
    void Destroy();
    // Sorts the casters into those as they were in the last frame and the others.
    void Sort(std::span<MeshRenderer* const> casters);
    void Draw(GraphicsDevice& device, std::span<MeshRenderer* const> casters, const ViewUniforms& light) const;

    int _resolution = 0;
    Depth _still;
    Depth _frame;  // the still part with the moving casters over it; made when something moves
    CasterSet _lastFrame{true};
    CasterSet _drawnStill{true};  // what _still holds
    glm::mat4 _drawnLight{0};
    std::vector<MeshRenderer*> _settled;
    std::vector<MeshRenderer*> _moving;
};

}  // namespace tb::render::gl
