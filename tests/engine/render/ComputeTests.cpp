/*
 * Runs a compute kernel that counts the texels matching a reference colour, and checks the buffers
 * that carry the counts back. BlitQuarters paints a target with known areas, and Count resets the
 * counter, dispatches and reads the result. The tests also check that separately found shaders
 * keep their own bindings, that buffers enforce their size and release, and that devices without
 * compute refuse with a clear message. Tests skip themselves on devices of the other kind.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Graphics.h"
#include "tests/engine/render/GpuFixture.h"

namespace tb::render::test {
namespace {

class ComputeTest : public GpuFixture {
protected:
    void SetUp() override {
        if (!Device().SupportsComputeShaders()) GTEST_SKIP() << Device().VersionName() << " has no compute";
    }
};

using ComputelessTest = GpuFixture;

// A 2 × 2 picture stretched over the target: each of its texels covers a quarter.
void BlitQuarters(std::vector<glm::vec4> quarters, RenderTexture& target) {
    Texture2D picture(2, 2);
    picture.SetPixels(quarters);
    // Point filtering keeps hard edges between the quarters. Blended colours along the borders
    // would match no reference and spoil the exact counts.
    picture.SetFilterMode(FilterMode::Point);
    picture.Apply();
    Graphics::Blit(picture, target);
}

uint32_t Count(ComputeShader& shader, ComputeBuffer& counter, int groups) {
    std::array<uint32_t, 1> count = {0};
    // The kernel adds to what the buffer holds, so without this reset a second count would include
    // the first.
    counter.SetData<uint32_t>(count);
    shader.Dispatch(shader.FindKernel("CSMain"), groups, groups, 1);
    counter.GetData<uint32_t>(count);
    return count[0];
}

TEST_F(ComputeTest, KernelCountsTheTexelsOfAColourIntoABuffer) {
    RenderTexture image(64, 64, RenderTextureFormat::ARGBFloat);
    BlitQuarters({{1, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, image);

    auto shader = ComputeShader::Find("colorHistogram");
    int kernel = shader->FindKernel("CSMain");
    ComputeBuffer counter(1, 4);
    shader->SetTexture(kernel, "image", image);
    shader->SetBuffer(kernel, "compute_buffer", counter);
    // One quarter of 64 x 64 texels is 1024 and the other three make 3072. Green occurs nowhere,
    // so its 0 also shows that the counter was reset.
    for (auto [reference, expected] :
         {std::pair{glm::vec4(1, 0, 0, 1), 1024u}, {glm::vec4(0), 3072u}, {glm::vec4(0, 1, 0, 1), 0u}}) {
        shader->SetVector("reference", reference);
        // Eight groups each way, at 8 texels a group, cover the 64 texels of a side.
        EXPECT_EQ(Count(*shader, counter, 64 / 8), expected);
    }
    EXPECT_THROW(shader->FindKernel("Missing"), std::invalid_argument);
}

// Users of one compute program each keep what they bound and set, however their dispatches interleave.
TEST_F(ComputeTest, EachFindBindsItsOwnTexturesBuffersAndValues) {
    RenderTexture quarterRed(64, 64, RenderTextureFormat::ARGBFloat);
    BlitQuarters({{1, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, quarterRed);
    RenderTexture halfGreen(64, 64, RenderTextureFormat::ARGBFloat);
    BlitQuarters({{0, 1, 0, 1}, {0, 1, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}}, halfGreen);
    auto first = ComputeShader::Find("colorHistogram");
    auto second = ComputeShader::Find("colorHistogram");
    ComputeBuffer firstCounter(1, 4), secondCounter(1, 4);
    first->SetTexture(first->FindKernel("CSMain"), "image", quarterRed);
    first->SetBuffer(first->FindKernel("CSMain"), "compute_buffer", firstCounter);
    first->SetVector("reference", {1, 0, 0, 1});
    second->SetTexture(second->FindKernel("CSMain"), "image", halfGreen);
    second->SetBuffer(second->FindKernel("CSMain"), "compute_buffer", secondCounter);
    second->SetVector("reference", {0, 1, 0, 1});
    EXPECT_EQ(Count(*first, firstCounter, 8), 1024u);
    EXPECT_EQ(Count(*second, secondCounter, 8), 2048u);
    // Nothing is bound again before this run, so if the two shaders shared their bindings it would
    // return the second one's 2048.
    EXPECT_EQ(Count(*first, firstCounter, 8), 1024u);
}

TEST_F(ComputeTest, BuffersRoundTripAndRefuseMoreThanTheyHold) {
    ComputeBuffer buffer(3, 4);
    // A negative and a large number show that the bits come back unchanged.
    const std::array<int32_t, 3> in = {7, -1, 1 << 30};
    buffer.SetData<int32_t>(in);
    std::array<int32_t, 3> out{};
    buffer.GetData<int32_t>(out);
    EXPECT_EQ(out, in);
    const std::array<int32_t, 4> tooMany{};
    // Four values need 16 bytes and the buffer has 3 * 4 = 12, so the write is refused.
    EXPECT_THROW(buffer.SetData<int32_t>(tooMany), std::out_of_range);
    buffer.Release();
    EXPECT_FALSE(buffer.IsValid());
    EXPECT_THROW(buffer.GetData<int32_t>(out), std::logic_error);
}

// ES 3.0 and WebGL 2: the program is there to be found, so users can see it cannot run and choose another
// way.
TEST_F(ComputelessTest, KernelsAreKnownByNameButNeitherDispatchNorBuffersCanBeHad) {
    if (Device().SupportsComputeShaders()) GTEST_SKIP() << Device().VersionName() << " has compute";
    auto shader = ComputeShader::Find("colorHistogram");
    int kernel = shader->FindKernel("CSMain");
    std::string noCompute = Device().VersionName() + " has no compute shaders";
    try {
        shader->Dispatch(kernel, 1, 1, 1);
        ADD_FAILURE() << "dispatched";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(e.what(), "kernel CSMain cannot run: " + noCompute);
    }
    try {
        // The constructor itself throws, so no buffer object ever exists on such a device.
        ComputeBuffer buffer(1, 4);
        ADD_FAILURE() << "made a buffer";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(e.what(), "no compute buffers: " + noCompute);
    }
}

}  // namespace
}  // namespace tb::render::test
