/*
 * Resets the graphics device in the middle of a test and checks that what the GPU held is usable
 * again. The fixture places a camera; the tests build meshes, textures, listeners or compute
 * bindings, take a reading, call Device().Reset() and read again, through whole frames or texels
 * copied back to the CPU. The first reading has to come before the reset, as it is the reference
 * for the second. A render texture comes back cleared, so drawn content returns only when a
 * listener or the test draws it again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/MeshShapes.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/GpuFixture.h"
#include "tests/support/LogCapture.h"

namespace tb::render::test {
namespace {

using testing::ElementsAre;

// A device reset replaces the context under every GPU object the engine holds, as a browser does when it
// restores a lost WebGL context.
class DeviceResetTest : public GpuFixture {
protected:
    DeviceResetTest() {
        auto& camera = GetWorld().GetScene().CreateObject("camera");
        camera.GetTransform().SetPosition({0, 4, -6});
        camera.GetTransform().LookAt({0, 0, 0});
        camera.AddComponent<Camera>().BackgroundColor = {0.2f, 0.4f, 0.6f, 1};
    }

    MeshRenderer& Add(const std::string& name, std::shared_ptr<Mesh> mesh, glm::vec3 position,
                      const Texture* texture) {
        auto& object = GetWorld().GetScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(std::move(mesh));
        auto material = std::make_shared<Material>(Shader::Find("lit"));
        if (texture) material->SetTexture("_MainTex", *texture);
        renderer.SetSharedMaterial(material);
        return renderer;
    }

    std::vector<uint8_t> Frame() {
        GetWorld().Frame(1.0f / 60);
        return Device().ReadFrame();
    }

    // A 2 x 1 picture, black then white, point-filtered.
    static std::unique_ptr<Texture2D> BlackWhite() {
        auto texture = std::make_unique<Texture2D>(2, 1);
        texture->SetPixels(std::vector<glm::vec4>{{0, 0, 0, 1}, {1, 1, 1, 1}});
        texture->SetFilterMode(FilterMode::Point);
        texture->Apply();
        return texture;
    }

    // The reds of a 4 x 1 pass over `source`, sampled with its filter.
    static std::vector<int> Reds(const Texture& source) {
        // Four pixels over a source two texels wide tell the filters apart. Their centres fall at
        // 0.125, 0.375, 0.625 and 0.875 of the width: point filtering of black and white gives 0,
        // 0, 255, 255, while linear filtering would blend the middle two into greys.
        RenderTexture target(4, 1);
        Material copy(Shader::Find("blit"));
        Graphics::Blit(source, target, &copy);
        std::vector<uint8_t> texels = ReadTexels(target);
        return {texels[0], texels[4], texels[8], texels[12]};
    }
};

// Meshes, programs, textures with their filters, multisampled targets, shadow and occlusion maps and a
// render texture that a reset listener draws again: the frame after the reset is the frame before.
TEST_F(DeviceResetTest, TheFrameAfterAResetIsTheFrameBefore) {
    Lighting& lighting = Render().GetLighting();
    lighting.Shadows.Radius = 4;
    lighting.Shadows.Resolution = 256;
    lighting.Occlusion.Min = {-4, -4};
    lighting.Occlusion.Max = {4, 4};
    Device().SetMultisampling(4);
    auto picture = BlackWhite();
    RenderTexture drawn(8, 8);
    // The same lambda draws now and, as the listener, during the reset, so both frames sample a
    // picture made in one way. It captures locals by reference, so a reset has to come while they
    // are alive.
    auto drawPicture = [&] { Graphics::Blit(*picture, drawn); };
    drawPicture();
    Add("floor", MeshShapes::Plane(8, 1), {0, 0, 0}, picture.get());
    Add("box", MeshShapes::Box({1, 1, 1}), {0.5f, 0.5f, 0}, &drawn);
    Device().AddResetListener(drawn, drawPicture);
    std::vector<uint8_t> before = Frame();
    // Counted after a frame has been drawn, so that objects made while drawing are included. The
    // last check also counts after a frame: a higher number would mean objects made twice, a lower
    // one objects lost.
    size_t objects = Device().GpuObjectCount();

    Device().Reset();
    EXPECT_EQ(Device().ResetCount(), 1);
    EXPECT_EQ(Device().TakeGlError(), "");
    EXPECT_EQ(Frame(), before);
    EXPECT_EQ(Device().GpuObjectCount(), objects);
}

TEST_F(DeviceResetTest, TexturesKeepTheirTexelsAndFilterAndRenderTexturesComeBackClearedWithTheirFilter) {
    auto picture = BlackWhite();
    RenderTexture target(2, 1);
    Graphics::Blit(*picture, target);
    target.SetFilterMode(FilterMode::Point);
    RenderTexture released(2, 1);
    released.Release();
    ASSERT_THAT(Reds(*picture), ElementsAre(0, 0, 255, 255));
    ASSERT_THAT(Reds(target), ElementsAre(0, 0, 255, 255));

    Device().Reset();
    EXPECT_THAT(Reds(*picture), ElementsAre(0, 0, 255, 255));
    EXPECT_TRUE(target.IsCreated());
    EXPECT_THAT(ReadTexels(target), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0));
    // A cleared target reads 0 under either filter, so the picture has to be drawn into it again
    // before its filter can be seen.
    Graphics::Blit(*picture, target);
    EXPECT_THAT(Reds(target), ElementsAre(0, 0, 255, 255)) << "still point-filtered";
    EXPECT_FALSE(released.IsCreated());
}

// A picture keeps nothing on the CPU: a reset takes it from its source again, and one whose source fails
// or has changed its size comes back clear, with a warning, instead of taking the game down.
TEST_F(DeviceResetTest, PicturesComeBackFromTheirSourceOrClearWhenItFails) {
    const PngImage blackWhite{2, 1, {0, 0, 0, 255, 255, 255, 255, 255}};
    int reads = 0;
    // The pixels are passed in at creation, so the callback serves the reset alone and one read is
    // expected.
    auto kept = MakeTexture(blackWhite, [&] {
        ++reads;
        return blackWhite;
    });
    auto failing = MakeTexture(blackWhite, []() -> PngImage { throw std::runtime_error("the file is gone"); });
    auto resized = MakeTexture(blackWhite, [] { return PngImage{1, 1, {9, 9, 9, 9}}; });
    for (auto* picture : {kept.get(), failing.get(), resized.get()}) picture->SetFilterMode(FilterMode::Point);
    tb::test::LogCapture log;

    Device().Reset();
    EXPECT_EQ(reads, 1);
    EXPECT_THAT(Reds(*kept), ElementsAre(0, 0, 255, 255));
    // Black has a red of 0 too, so it is the right half, 255 before, that shows the picture was
    // cleared.
    EXPECT_THAT(Reds(*failing), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(Reds(*resized), ElementsAre(0, 0, 0, 0));
    EXPECT_TRUE(log.Contains("the file is gone"));
    EXPECT_TRUE(log.Contains("came back another size"));
}

TEST_F(DeviceResetTest, ListenersHearEachResetInTheirOrderWhileTheirOwnerLives) {
    std::vector<std::string> heard;
    auto first = std::make_unique<RenderTexture>(1, 1);
    RenderTexture second(1, 1);
    Device().AddResetListener(*first, [&] { heard.push_back("first"); });
    // In the first reset this is the second entry, so the size is 2 and `late` is added. The list
    // is emptied before the next reset, and with `first` gone the size is 1 here, so `late` is not
    // added twice.
    Device().AddResetListener(second, [&] {
        heard.push_back("second");
        // Added during a reset: first heard at the next one.
        if (heard.size() == 2) Device().AddResetListener(second, [&] { heard.push_back("late"); });
    });
    Device().Reset();
    EXPECT_THAT(heard, ElementsAre("first", "second"));
    first.reset();
    heard.clear();
    Device().Reset();
    EXPECT_THAT(heard, ElementsAre("second", "late"));
    EXPECT_EQ(Device().ResetCount(), 2);
}

TEST_F(DeviceResetTest, ComputeKernelsRunAgainWhereTheContextHasThem) {
    if (!Device().SupportsComputeShaders()) GTEST_SKIP() << Device().VersionName() << " has no compute";
    RenderTexture image(16, 16, RenderTextureFormat::ARGBFloat);
    auto shader = ComputeShader::Find("colorHistogram");
    int kernel = shader->FindKernel("CSMain");
    ComputeBuffer counter(1, 4);
    shader->SetTexture(kernel, "image", image);
    shader->SetBuffer(kernel, "compute_buffer", counter);
    shader->SetVector("reference", glm::vec4(0));
    auto count = [&] {
        std::array<uint32_t, 1> value = {0};
        // Zeroed before each dispatch: otherwise a kernel that did nothing after the reset would
        // leave the earlier 256 in place to be read.
        counter.SetData<uint32_t>(value);
        shader->Dispatch(kernel, 2, 2, 1);
        counter.GetData<uint32_t>(value);
        return value[0];
    };
    ASSERT_EQ(count(), 256u);
    Device().Reset();
    // Nothing is bound again after the reset, so the second count also shows that the shader kept
    // its image, buffer and vector.
    EXPECT_TRUE(counter.IsValid());
    EXPECT_EQ(count(), 256u) << "the cleared image is all transparent black";
}

}  // namespace
}  // namespace tb::render::test
