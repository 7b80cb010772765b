#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace tb::render {
class ComputeBuffer;
class ComputeShader;
class RenderTexture;
}  // namespace tb::render

// Counts on the GPU the texels of a texture that match a colour, with the "CSMain" kernel of its
// compute program (8 x 8 groups adding to one atomic counter); on a device without compute shaders, on
// the CPU by the kernel's rule, over the texels read back.
class ColorHistogramCreator {
public:
    // Authored.
    std::shared_ptr<tb::render::ComputeShader> compute_shader;

    ColorHistogramCreator();
    ~ColorHistogramCreator();

    // The texture to measure, set by the owner.
    tb::render::RenderTexture* RenderTexture() const { return render_texture.Get(); }

    // Finds the kernel, makes the counter and binds the texture as "image", the counter as
    // "compute_buffer".
    void Initialize();
    void Initialize(tb::render::RenderTexture& renderTexture);
    // Percent of the texture's texels that match `reference`, the count first scaled by
    // `fullTextureFillRatio` and rounded half to even. Waits for the GPU.
    float GetPercentOfColor(glm::vec4 reference, float fullTextureFillRatio);
    void OnDestroy();

private:
    uint32_t CountOnGpu(glm::vec4 reference);
    uint32_t CountOnCpu(glm::vec4 reference) const;

    tb::WeakRef<tb::render::RenderTexture> render_texture;
    std::array<uint32_t, 1> data{};
    std::unique_ptr<tb::render::ComputeBuffer> compute_buffer;
    int handle_main = -1;
    bool _countOnCpu = false;
};
