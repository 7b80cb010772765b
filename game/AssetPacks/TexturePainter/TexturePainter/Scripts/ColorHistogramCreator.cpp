#include "AssetPacks/TexturePainter/TexturePainter/Scripts/ColorHistogramCreator.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/RenderTexture.h"

namespace {

struct Ids {
    int Image = tb::render::PropertyToID("image");
    int Buffer = tb::render::PropertyToID("compute_buffer");
    int Reference = tb::render::PropertyToID("reference");
};

const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}

// The count scaled and rounded to the nearest unsigned 32-bit integer, halves to even; a value the
// type cannot hold is an error rather than an undefined conversion.
uint32_t ScaledCount(uint32_t count, float ratio) {
    float scaled = std::nearbyint(static_cast<float>(count) * ratio);
    constexpr float kLimit = 4294967296.0f;  // 2^32
    if (!(scaled >= 0.0f && scaled < kLimit)) {
        throw std::out_of_range("the scaled texel count does not fit an unsigned 32-bit integer");
    }
    return static_cast<uint32_t>(scaled);
}

}  // namespace

ColorHistogramCreator::ColorHistogramCreator() = default;
ColorHistogramCreator::~ColorHistogramCreator() = default;

void ColorHistogramCreator::Initialize() {
    if (!compute_shader) throw std::logic_error("the colour histogram has no compute shader");
    if (!render_texture) throw std::logic_error("the colour histogram has no texture to measure");
    handle_main = compute_shader->FindKernel("CSMain");
    compute_buffer = std::make_unique<tb::render::ComputeBuffer>(1, 4);
    compute_shader->SetTexture(handle_main, PropertyIds().Image, *render_texture);
    compute_shader->SetBuffer(handle_main, PropertyIds().Buffer, *compute_buffer);
}

void ColorHistogramCreator::Initialize(tb::render::RenderTexture& renderTexture) {
    render_texture = &renderTexture;
    Initialize();
}

float ColorHistogramCreator::GetPercentOfColor(glm::vec4 reference, float fullTextureFillRatio) {
    if (!compute_buffer || !render_texture) throw std::logic_error("the colour histogram is not initialised");
    compute_shader->SetVector(PropertyIds().Reference, reference);
    data = {0};
    compute_buffer->SetData<uint32_t>(data);
    int width = render_texture->Width(), height = render_texture->Height();
    compute_shader->Dispatch(handle_main, width / 8, height / 8, 1);
    compute_buffer->GetData<uint32_t>(data);
    uint32_t scaled = ScaledCount(data[0], fullTextureFillRatio);
    return static_cast<float>(scaled) / (static_cast<float>(width) * static_cast<float>(height)) * 100;
}

void ColorHistogramCreator::OnDestroy() { compute_buffer.reset(); }
