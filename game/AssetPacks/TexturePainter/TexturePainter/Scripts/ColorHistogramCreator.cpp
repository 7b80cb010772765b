/*
 * Measures what share of a render texture matches a reference colour, with a compute kernel or
 * over texels read back, as Initialize decides from the device. GetPercentOfColor throws until
 * Initialize has run, and again after OnDestroy. Both ways of counting give a plain texel count,
 * which is then scaled, rounded and divided by the texture's size.
 */
#include "AssetPacks/TexturePainter/TexturePainter/Scripts/ColorHistogramCreator.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"

namespace {

struct HistogramIds {
    int Image = tb::render::PropertyToID("image");
    int Buffer = tb::render::PropertyToID("compute_buffer");
    int Reference = tb::render::PropertyToID("reference");
};

// The names are looked up on the first call and the ids kept for later ones.
const HistogramIds& HistogramPropertyIds() {
    static const HistogramIds ids;
    return ids;
}

// The count scaled and rounded to the nearest unsigned 32-bit integer, halves to even; a value the
// type cannot hold is an error rather than an undefined conversion.
uint32_t ScaledCount(uint32_t count, float ratio) {
    // At a ratio of 0.5, 5 texels give 2.5 and so 2, while 7 give 3.5 and so 4.
    float scaled = std::nearbyint(static_cast<float>(count) * ratio);
    constexpr float kLimit = 4294967296.0f;  // 2^32
    // The range test is negated so that NaN, which fails both comparisons, is refused too. The
    // limit itself is excluded, being one more than the largest value the type holds.
    if (!(scaled >= 0.0f && scaled < kLimit)) {
        throw std::out_of_range("the scaled texel count does not fit an unsigned 32-bit integer");
    }
    return static_cast<uint32_t>(scaled);
}

// The kernel's rule: every channel within half an 8-bit step of the reference.
bool Matches(glm::vec4 texel, glm::vec4 reference) {
    // Half a step is about 0.002, so a channel at 254/255 does not match a reference of 1, from
    // which it is about 0.004 away. Alpha has to match as well.
    constexpr float kTolerance = 0.5f / 255.0f;
    return glm::all(glm::lessThanEqual(glm::abs(texel - reference), glm::vec4(kTolerance)));
}

}  // namespace

ColorHistogramCreator::ColorHistogramCreator() = default;
ColorHistogramCreator::~ColorHistogramCreator() = default;

void ColorHistogramCreator::Initialize() {
    if (!compute_shader) throw std::logic_error("the colour histogram has no compute shader");
    if (!render_texture) throw std::logic_error("the colour histogram has no texture to measure");
    handle_main = compute_shader->FindKernel("CSMain");
    // Without compute shaders (OpenGL ES 3.0, WebGL 2) the texels are read back and counted here.
    _countOnCpu = !tb::render::GraphicsDevice::Current().SupportsComputeShaders();
    // No buffer is made on this path, which is why GetPercentOfColor accepts the flag in its
    // place.
    if (_countOnCpu) return;
    compute_buffer = std::make_unique<tb::render::ComputeBuffer>(1, 4);
    compute_shader->SetTexture(handle_main, HistogramPropertyIds().Image, *render_texture);
    compute_shader->SetBuffer(handle_main, HistogramPropertyIds().Buffer, *compute_buffer);
}

void ColorHistogramCreator::Initialize(tb::render::RenderTexture& renderTexture) {
    render_texture = &renderTexture;
    Initialize();
}

float ColorHistogramCreator::GetPercentOfColor(glm::vec4 reference, float fullTextureFillRatio) {
    if (!render_texture || (!compute_buffer && !_countOnCpu)) {
        throw std::logic_error("the colour histogram is not initialised");
    }
    uint32_t count = _countOnCpu ? CountOnCpu(reference) : CountOnGpu(reference);
    int width = render_texture->Width(), height = render_texture->Height();
    uint32_t scaled = ScaledCount(count, fullTextureFillRatio);
    // In a 512 x 512 texture, 65536 matches at ratio 1 give 25 percent. Nothing caps the result,
    // so a ratio above 1 can take it past 100.
    return static_cast<float>(scaled) / (static_cast<float>(width) * static_cast<float>(height)) * 100;
}

uint32_t ColorHistogramCreator::CountOnGpu(glm::vec4 reference) {
    compute_shader->SetVector(HistogramPropertyIds().Reference, reference);
    // The kernel adds to the counter, so without this reset the previous count would be carried
    // into the new one.
    data = {0};
    compute_buffer->SetData<uint32_t>(data);
    compute_shader->Dispatch(handle_main, render_texture->Width() / 8, render_texture->Height() / 8, 1);
    compute_buffer->GetData<uint32_t>(data);
    return data[0];
}

uint32_t ColorHistogramCreator::CountOnCpu(glm::vec4 reference) const {
    // The texels the kernel's whole 8 x 8 groups would cover.
    int width = render_texture->Width(), height = render_texture->Height();
    // Integer division drops the partial groups just as the dispatch does: a 100 x 50 texture is
    // counted over 96 x 48 texels, 12 x 6 groups.
    int countedWidth = width / 8 * 8, countedHeight = height / 8 * 8;
    std::vector<glm::vec4> texels = render_texture->ReadTexels();
    uint32_t count = 0;
    for (int y = 0; y < countedHeight; ++y) {
        for (int x = 0; x < countedWidth; ++x)
            count += Matches(texels[static_cast<size_t>(y) * width + x], reference);
    }
    return count;
}

void ColorHistogramCreator::OnDestroy() {
    compute_buffer.reset();
    _countOnCpu = false;
}
