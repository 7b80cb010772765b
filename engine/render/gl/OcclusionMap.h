#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Lighting.h"
#include "engine/render/gl/CasterSet.h"

namespace tb::render {
class GraphicsDevice;
class Material;
class MeshRenderer;
class RenderTexture;
}  // namespace tb::render

namespace tb::render::gl {

struct ViewUniforms;

// Ambient occlusion from above: the highest surface over each texel of a rectangle, as a height from
// 0 (the floor) to 1, kept in 8 bits and blurred with a Gaussian in two passes. A lit point compares
// its own height with the blurred heights around it. The map is drawn again only when what it shows
// has changed (a caster on its layers moved, came or went, or the settings did) or a device reset
// cleared it: a board that stands still costs nothing after its first frame.
class OcclusionMap {
public:
    OcclusionMap();
    OcclusionMap(const OcclusionMap&) = delete;
    OcclusionMap& operator=(const OcclusionMap&) = delete;
    ~OcclusionMap();

    // World points to the map's (u, v, height).
    static glm::mat4 WorldToMap(const Lighting::OcclusionSettings& settings);

    // Draws the heights of the casters on the settings' layers, blurs them, and points `view` at them.
    void Render(GraphicsDevice& device, std::span<MeshRenderer* const> casters,
                const Lighting::OcclusionSettings& settings, ViewUniforms& view);

private:
    void Prepare(glm::ivec2 size);
    void Draw(GraphicsDevice& device, const Lighting::OcclusionSettings& settings, const ViewUniforms& above);
    void Blur(GraphicsDevice& device, glm::vec2 step, RenderTexture& from, RenderTexture& to);

    std::unique_ptr<Material> _height;
    std::unique_ptr<Material> _blur;
    std::unique_ptr<RenderTexture> _heights;
    std::unique_ptr<RenderTexture> _across;
    std::vector<MeshRenderer*> _onLayers;
    CasterSet _drawn{false};  // the height pass runs its own material
    Lighting::OcclusionSettings _drawnSettings;
    int _drawnResets = -1;
};

}  // namespace tb::render::gl
