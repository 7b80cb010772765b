#include <gtest/gtest.h>

#include <array>

#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Graphics.h"
#include "tests/engine/render/GpuFixture.h"

namespace tb::render::test {
namespace {

using ComputeTest = GpuFixture;

TEST_F(ComputeTest, KernelCountsTheTexelsOfAColourIntoABuffer) {
    Texture2D quadrant(2, 2);
    quadrant.SetPixels(std::vector<glm::vec4>{{1, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    quadrant.SetFilterMode(FilterMode::Point);
    quadrant.Apply();
    RenderTexture image(64, 64, RenderTextureFormat::ARGBFloat);
    Graphics::Blit(quadrant, image);

    auto shader = ComputeShader::Find("colorHistogram");
    int kernel = shader->FindKernel("CSMain");
    ComputeBuffer counter(1, 4);
    shader->SetTexture(kernel, "image", image);
    shader->SetBuffer(kernel, "compute_buffer", counter);
    for (auto [reference, expected] :
         {std::pair{glm::vec4(1, 0, 0, 1), 1024u}, {glm::vec4(0), 3072u}, {glm::vec4(0, 1, 0, 1), 0u}}) {
        std::array<uint32_t, 1> count = {0};
        counter.SetData<uint32_t>(count);
        shader->SetVector("reference", reference);
        shader->Dispatch(kernel, 64 / 8, 64 / 8, 1);
        counter.GetData<uint32_t>(count);
        EXPECT_EQ(count[0], expected);
    }
    EXPECT_THROW(shader->FindKernel("Missing"), std::invalid_argument);
}

TEST_F(ComputeTest, BuffersRoundTripAndRefuseMoreThanTheyHold) {
    ComputeBuffer buffer(3, 4);
    const std::array<int32_t, 3> in = {7, -1, 1 << 30};
    buffer.SetData<int32_t>(in);
    std::array<int32_t, 3> out{};
    buffer.GetData<int32_t>(out);
    EXPECT_EQ(out, in);
    const std::array<int32_t, 4> tooMany{};
    EXPECT_THROW(buffer.SetData<int32_t>(tooMany), std::out_of_range);
    buffer.Release();
    EXPECT_FALSE(buffer.IsValid());
    EXPECT_THROW(buffer.GetData<int32_t>(out), std::logic_error);
}

}  // namespace
}  // namespace tb::render::test
