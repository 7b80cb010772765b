/*
 * Draws chosen shadow casters from above into a height texture, blurs it and hands it to the
 * view's uniforms for occlusion. Render is the entry point: it filters the casters by layer,
 * redraws if something changed, and fills in the view either way.
 */
#include "engine/render/gl/OcclusionMap.h"

#include <algorithm>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyToID.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/Drawer.h"
#include "engine/render/gl/Framebuffer.h"

namespace tb::render::gl {
namespace {

// The blur's taps reach this many steps to either side.
constexpr float kOcclusionBlurTaps = 4;

}  // namespace

OcclusionMap::OcclusionMap()
    : _height(std::make_unique<Material>(Shader::Find("occlusionHeight"))),
      _blur(std::make_unique<Material>(Shader::Find("occlusionBlur"))) {}

OcclusionMap::~OcclusionMap() = default;

// Scales the box from Min to Max and the height above Floor to 0..1. With Min (-10, -10), Max (10,
// 10), Floor 0 and Height 5, the point (0, 2.5, 5) maps to (0.5, 0.75, 0.5). The tiny lower bounds
// avoid division by zero.
glm::mat4 OcclusionMap::WorldToMap(const Lighting::OcclusionSettings& settings) {
    glm::vec2 size = glm::max(settings.Max - settings.Min, glm::vec2(1e-6f));
    float height = std::max(settings.Height, 1e-6f);
    glm::mat4 m(0);  // column by column: u from x, v from z, height from y
    m[0][0] = 1 / size.x;
    m[2][1] = 1 / size.y;
    m[1][2] = 1 / height;
    m[3] = glm::vec4(-settings.Min.x / size.x, -settings.Min.y / size.y, -settings.Floor / height, 1);
    return m;
}

// New textures lose the old contents, so a redraw must follow.
void OcclusionMap::Prepare(glm::ivec2 size) {
    if (_heights && _heights->Width() == size.x && _heights->Height() == size.y) return;
    _heights = std::make_unique<RenderTexture>(size.x, size.y);
    _across = std::make_unique<RenderTexture>(size.x, size.y);
}

void OcclusionMap::Render(GraphicsDevice& device, std::span<MeshRenderer* const> casters,
                          const Lighting::OcclusionSettings& settings, ViewUniforms& view) {
    ViewUniforms above;
    above.WorldToOcclusion = WorldToMap(settings);
    _onLayers.clear();
    for (MeshRenderer* caster : casters) {
        if (Layers::Contains(settings.LayerMask, caster->Layer())) _onLayers.push_back(caster);
    }
    // The reset count is compared because textures do not keep their contents across a device
    // reset.
    bool unchanged = _heights && _drawnResets == device.ResetCount() && _drawnSettings == settings &&
                     _drawn.Matches(_onLayers);
    if (!unchanged) {
        Draw(device, settings, above);
        _drawn.Assign(_onLayers);
        _drawnSettings = settings;
        _drawnResets = device.ResetCount();
    }
    view.WorldToOcclusion = above.WorldToOcclusion;
    view.OcclusionParams = {std::clamp(settings.Strength, 0.0f, 1.0f), settings.Steepness * settings.Height, 0, 0};
    view.OcclusionMap = _heights->NativeHandle();
}

void OcclusionMap::Draw(GraphicsDevice& device, const Lighting::OcclusionSettings& settings,
                        const ViewUniforms& above) {
    glm::vec2 extent = settings.Max - settings.Min;
    float texel = std::max(extent.x, extent.y) / float(std::clamp(settings.Resolution, 8, 4096));
    // Resolution applies to the longer side: an extent of 20 by 10 at 256 gives 256 by 128 texels.
    Prepare(glm::max(glm::ivec2(glm::ceil(extent / texel)), glm::ivec2(1)));
    // Map coordinates to clip space, every height on one plane: the highest is kept by blending.
    ViewUniforms onPlane = above;
    // Takes u and v from 0..1 to -1..1; the empty third column drops the height from the position.
    glm::mat4 toClip(0);
    toClip[0][0] = 2;
    toClip[1][1] = 2;
    toClip[3] = glm::vec4(-1, -1, 0, 1);
    onPlane.ViewProjection = toClip * above.WorldToOcclusion;
    _heights->Target().Clear(glm::vec4(0));
    for (MeshRenderer* caster : _onLayers)
        device.Drawer().Draw(device.Meshes(), *caster, onPlane, Pass::Height, _height.get());
    // In map units per tap: a Reach of 2 over an extent of 20 gives 0.025, so four taps span 0.1
    // of the map, which is 2 world units.
    glm::vec2 step = glm::max(settings.Reach, 0.0f) / kOcclusionBlurTaps / extent;
    Blur(device, {step.x, 0}, *_heights, *_across);
    // The second pass ends in _heights, the texture Render hands out.
    Blur(device, {0, step.y}, *_across, *_heights);
}

// `from` and `to` must differ, as a texture cannot be reliably read while being drawn into.
void OcclusionMap::Blur(GraphicsDevice& device, glm::vec2 step, RenderTexture& from, RenderTexture& to) {
    static const int stepId = PropertyToID("_BlurStep");
    _blur->SetVector(stepId, glm::vec4(step, 0, 0));
    device.Drawer().Blit(from, to.Target(), _blur.get());
}

}  // namespace tb::render::gl
