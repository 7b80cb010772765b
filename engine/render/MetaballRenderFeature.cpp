/*
 * Gathers the quad batches of one camera and turns them into a single blob when Finish runs.
 * CoverBounds first works out which texels of the reduced target matter, then DrawParticles fills
 * that target, Blur passes its colour between two pooled textures, and Composite draws the result
 * over the frame. The batches wait in _batches from Add to Finish, which empties the list for the
 * next camera. The rectangle is measured in reduced texels, so the steps that scale by
 * Downsampling clamp it alike, to 1 to 16, and must go on doing so.
 */
#include "engine/render/MetaballRenderFeature.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/PropertyToID.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/Drawer.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/MetaballTarget.h"
#include "engine/render/gl/ScissorScope.h"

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

// Defined here, where gl::MetaballTarget and Material are complete types: the header only declares
// them, and a unique_ptr needs the full type to delete what it holds.
MetaballRenderFeature::~MetaballRenderFeature() = default;

bool MetaballRenderFeature::Claims(const QuadBatch& batch) const {
    // Materials are compared by address, so a renderer drawing with its own copy is not claimed.
    // The null test comes first because a batch without a material would otherwise equal an unset
    // MetaballMaterial.
    return _settings.MetaballMaterial && batch.QuadMaterial == _settings.MetaballMaterial.get();
}

// Copies the batch but not what it points at: the vertices, material and properties must live
// until Finish.
void MetaballRenderFeature::Add(const QuadBatch& batch) { _batches.push_back(batch); }

void MetaballRenderFeature::Finish(GraphicsDevice& device, const gl::ViewUniforms& view) {
    RectInt bounds = CoverBounds(view, device.Frame().Size());
    if (!bounds.Empty()) {
        DrawParticles(device, view);
        RenderTexture& blurred = Blur(device, bounds);
        Composite(device, blurred, bounds);
        device.TemporaryTextures().Release(blurred);
    }
    // Cleared even when nothing was in view, or these batches would be drawn again with spans that
    // are no longer valid.
    _batches.clear();
}

RectInt MetaballRenderFeature::CoverBounds(const gl::ViewUniforms& view, glm::ivec2 frame) const {
    int downsampling = std::clamp(_settings.Downsampling, 1, 16);
    // At least one texel each way: a frame 10 pixels high at a Downsampling of 16 would divide to
    // 0.
    glm::ivec2 size = glm::max(frame / downsampling, glm::ivec2(1));
    // Starts inside out, so that no quads, or quads wholly off one side, leave an empty range: x
    // from 1.2 to 1.5 gives low 1 and high 1.5, which the clamp below turns into 1 to 1.
    glm::vec2 low(1), high(-1);  // in clip space
    for (const QuadBatch& batch : _batches) {
        glm::mat4 toClip = view.ViewProjection * batch.Model;
        for (const QuadVertex& vertex : batch.Vertices) {
            glm::vec4 clip = toClip * glm::vec4(vertex.Position, 1);
            // Behind the eye a quad may reach anywhere on screen.
            if (clip.w <= 1e-6f) return {0, 0, size.x, size.y};
            glm::vec2 ndc = glm::vec2(clip) / clip.w;
            low = glm::min(low, ndc), high = glm::max(high, ndc);
        }
    }
    glm::vec2 from = glm::max(low, glm::vec2(-1)), to = glm::min(high, glm::vec2(1));
    if (from.x >= to.x || from.y >= to.y) return {};
    // Rounded outwards so that partly covered texels count. In a target 400 wide, clip x from -0.5
    // to 0.5 becomes texels 100 to 300.
    glm::ivec2 first = glm::ivec2(glm::floor((from * 0.5f + 0.5f) * glm::vec2(size)));
    glm::ivec2 last = glm::ivec2(glm::ceil((to * 0.5f + 0.5f) * glm::vec2(size)));
    // Each blur pass spreads the cover by its reach and a texel of filtering; the composite's slope
    // looks one texel further.
    float distance = std::clamp(_settings.BlurDistance, 0.0f, 1.0f);
    // With a distance of 0.5 and 3 passes the reaches are 0.5, 0.75 and 1 texels; each rounds up
    // to 1 and adds 1, so spread ends at 2 + 6 = 8. The reach must follow the same formula as in
    // Blur, or the scissor cuts the blob's edge.
    int spread = 2;
    for (int pass = 0, passes = std::clamp(_settings.BlurPasses, 1, 15); pass < passes; ++pass)
        spread += static_cast<int>(std::ceil(distance * (1 + 0.5f * float(pass)))) + 1;
    return RectInt::FromCorners(first.x, first.y, last.x, last.y).Grown(spread).Intersect({0, 0, size.x, size.y});
}

void MetaballRenderFeature::DrawParticles(GraphicsDevice& device, const gl::ViewUniforms& view) {
    int downsampling = std::clamp(_settings.Downsampling, 1, 16);
    glm::ivec2 size = glm::max(device.Frame().Size() / downsampling, glm::ivec2(1));
    _target->Prepare(size, device.Frame());
    for (const QuadBatch& batch : _batches) {
        device.Drawer().DrawQuads(device.Quads(), batch.Vertices, batch.Model, view, batch.QuadMaterial,
                                  batch.Properties, batch.Blend, gl::Pass::Scene);
    }
}

RenderTexture& MetaballRenderFeature::Blur(GraphicsDevice& device, RectInt bounds) {
    static const int offsetId = PropertyToID("_BlurOffset");
    glm::ivec2 size = _target->Size();
    RenderTexturePool& pool = device.TemporaryTextures();
    RenderTexture* from = &pool.Get(size.x, size.y, RenderTextureFormat::ARGB32);
    RenderTexture* to = &pool.Get(size.x, size.y, RenderTextureFormat::ARGB32);
    // Outside the bounds both hold no cover, as a blur of the whole target would leave there.
    _target->CopyColorTo(from->Target());
    // Done before the scissor is set, since GL clears obey it: the texels outside the bounds need
    // clearing too, as a pooled texture may hold an earlier picture.
    to->Target().Clear(glm::vec4(0));
    float distance = std::clamp(_settings.BlurDistance, 0.0f, 1.0f);
    glm::vec2 texel = 1.0f / glm::vec2(size);
    gl::ScissorScope within(bounds);
    for (int pass = 0, passes = std::clamp(_settings.BlurPasses, 1, 15); pass < passes; ++pass) {
        // Four diagonal taps, a little further apart each pass: a soft blur from few samples.
        float reach = distance * (1 + 0.5f * float(pass));
        // The offset is in texture coordinates: in a target 400 wide, a reach of 0.5 texels is 0.5
        // / 400 = 0.00125.
        _blur->SetVector(offsetId, glm::vec4(texel * reach, 0, 0));
        device.Drawer().Blit(*from, to->Target(), _blur.get());
        // After the swap `from` holds the newest result, whatever the number of passes; `to` is
        // free to be overwritten.
        std::swap(from, to);
    }
    pool.Release(*to);
    // Still taken from the pool: the caller releases it once the composite has read it.
    return *from;
}

void MetaballRenderFeature::Composite(GraphicsDevice& device, const RenderTexture& blurred, RectInt bounds) {
    static const int mainTexId = PropertyToID("_MainTex");
    static const int thresholdId = PropertyToID("_Threshold");
    static const int texelId = PropertyToID("_TexelSize");
    _composite->SetTexture(mainTexId, blurred);
    _composite->SetFloat(thresholdId, _settings.Threshold);
    _composite->SetVector(texelId, glm::vec4(1.0f / glm::vec2(blurred.Width(), blurred.Height()), 0, 0));
    device.Frame().BindDraw();
    glm::ivec2 frame = device.Frame().Size();
    int downsampling = std::clamp(_settings.Downsampling, 1, 16);
    // The quad spans the whole frame so that its texture coordinates run from 0 to 1 over the
    // whole blurred texture; the scissor alone limits which pixels are shaded.
    gl::ScissorScope within(RectInt::FromCorners(bounds.X * downsampling, bounds.Y * downsampling,
                                                 bounds.XMax() * downsampling, bounds.YMax() * downsampling)
                                .Intersect({0, 0, frame.x, frame.y}));
    device.Drawer().DrawQuads(device.Quads(), kFullFrame, glm::mat4(1), gl::ViewUniforms{}, _composite.get(),
                              nullptr, BlendMode::Alpha, gl::Pass::Flat);
}

}  // namespace tb::render
