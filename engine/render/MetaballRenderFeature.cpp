/*
 * Gathers the particle quads drawn with one chosen material and lays them over the frame as a
 * single blurred, thresholded layer. Claims tells which batches belong here, Add queues them, and
 * Finish draws the queue into a reduced target, blurs a copy of its colour and composites the
 * result. The queue is emptied on each Finish, so batches must be added again for the next one.
 * The two blur textures come from the device's pool and go back to it before Finish returns.
 */
#include "engine/render/MetaballRenderFeature.h"

#include <algorithm>
#include <array>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/PropertyToID.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/Drawer.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/MetaballTarget.h"

namespace tb::render {
namespace {

// The frame as one quad, in clip space.
constexpr std::array<QuadVertex, 4> kFullFrame{{{{-1, -1, 0}, {0, 0}, glm::vec4(1)},
                                                {{1, -1, 0}, {1, 0}, glm::vec4(1)},
                                                {{1, 1, 0}, {1, 1}, glm::vec4(1)},
                                                {{-1, 1, 0}, {0, 1}, glm::vec4(1)}}};

}  // namespace

MetaballRenderFeature::MetaballRenderFeature(Settings settings)
    : _settings(std::move(settings)),
      _target(std::make_unique<gl::MetaballTarget>()),
      _blur(std::make_unique<Material>(Shader::Find("metaballBlur"))),
      _composite(std::make_unique<Material>(Shader::Find("metaballComposite"))) {}

MetaballRenderFeature::~MetaballRenderFeature() = default;

// Compares by identity, so a copy of the material with equal values is not claimed; without a
// MetaballMaterial nothing is.
bool MetaballRenderFeature::Claims(const QuadBatch& batch) const {
    return _settings.MetaballMaterial && batch.QuadMaterial == _settings.MetaballMaterial.get();
}

void MetaballRenderFeature::Add(const QuadBatch& batch) { _batches.push_back(batch); }

void MetaballRenderFeature::Finish(GraphicsDevice& device, const gl::ViewUniforms& view) {
    if (_batches.empty()) return;
    DrawParticles(device, view);
    _batches.clear();
    RenderTexture& blurred = Blur(device);
    Composite(device, blurred);
    // Blur leaves its result checked out of the pool, so it is released only after Composite has
    // sampled it.
    device.TemporaryTextures().Release(blurred);
}

void MetaballRenderFeature::DrawParticles(GraphicsDevice& device, const gl::ViewUniforms& view) {
    int downsampling = std::clamp(_settings.Downsampling, 1, 16);
    // Integer division, so 1920 x 1080 at 2 gives 960 x 540; a side shorter than the divisor would
    // give 0 and is raised to 1.
    glm::ivec2 size = glm::max(device.Frame().Size() / downsampling, glm::ivec2(1));
    _target->Prepare(size, device.Frame());
    for (const QuadBatch& batch : _batches) {
        device.Drawer().DrawQuads(device.Quads(), batch.Vertices, batch.Model, view, batch.QuadMaterial,
                                  batch.Properties, batch.Blend, gl::Pass::Scene);
    }
}

RenderTexture& MetaballRenderFeature::Blur(GraphicsDevice& device) {
    static const int offsetId = PropertyToID("_BlurOffset");
    glm::ivec2 size = _target->Size();
    RenderTexturePool& pool = device.TemporaryTextures();
    RenderTexture* from = &pool.Get(size.x, size.y, RenderTextureFormat::ARGB32);
    RenderTexture* to = &pool.Get(size.x, size.y, RenderTextureFormat::ARGB32);
    _target->CopyColorTo(from->Target());
    float distance = std::clamp(_settings.BlurDistance, 0.0f, 1.0f);
    glm::vec2 texel = 1.0f / glm::vec2(size);
    // With a distance of 0.5 and three passes the reach is 0.5, 0.75 and 1 texel. At least one
    // pass runs, even if the setting is 0.
    for (int pass = 0, passes = std::clamp(_settings.BlurPasses, 1, 15); pass < passes; ++pass) {
        // Four diagonal taps, a little further apart each pass: a soft blur from few samples.
        float reach = distance * (1 + 0.5f * float(pass));
        _blur->SetVector(offsetId, glm::vec4(texel * reach, 0, 0));
        device.Drawer().Blit(*from, to->Target(), _blur.get());
        // The newest result is now in `from`, and the older texture becomes the next target, so no
        // pass reads the texture it writes. After the loop `to` is only scratch and can be
        // released.
        std::swap(from, to);
    }
    pool.Release(*to);
    return *from;
}

void MetaballRenderFeature::Composite(GraphicsDevice& device, const RenderTexture& blurred) {
    static const int mainTexId = PropertyToID("_MainTex");
    static const int thresholdId = PropertyToID("_Threshold");
    static const int texelId = PropertyToID("_TexelSize");
    _composite->SetTexture(mainTexId, blurred);
    _composite->SetFloat(thresholdId, _settings.Threshold);
    _composite->SetVector(texelId, glm::vec4(1.0f / glm::vec2(blurred.Width(), blurred.Height()), 0, 0));
    // The passes before this drew into other targets, so the frame has to be bound again before
    // the quad is drawn.
    device.Frame().BindDraw();
    device.Drawer().DrawQuads(device.Quads(), kFullFrame, glm::mat4(1), gl::ViewUniforms{}, _composite.get(),
                              nullptr, BlendMode::Alpha, gl::Pass::Flat);
}

}  // namespace tb::render
