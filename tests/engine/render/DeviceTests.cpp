#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/GpuFixture.h"

namespace tb::render {

void PrintTo(GlApi api, std::ostream* out) { *out << (api == GlApi::Es ? "es" : "desktop"); }

namespace test {
namespace {

TEST(GraphicsDeviceWithout, GpuObjectsNeedAnOpenDevice) {
    EXPECT_EQ(GraphicsDevice::TryCurrent(), nullptr);
    EXPECT_THROW(RenderTexture(4, 4), std::logic_error);
}

using GraphicsDeviceTest = GpuFixture;

TEST_F(GraphicsDeviceTest, HeadlessDeviceRunsOnMesaWithTheRequestedFrame) {
    EXPECT_TRUE(Device().Headless());
    EXPECT_EQ(Device().Api(), DefaultGlApi());
    EXPECT_EQ(Device().FrameSize(), glm::ivec2(kFrameWidth, kFrameHeight));
    EXPECT_NE(Device().RendererName().find("llvmpipe"), std::string::npos) << Device().RendererName();
    EXPECT_EQ(&GraphicsDevice::Current(), &Device());
}

TEST_F(GraphicsDeviceTest, OnlyOneDeviceCanBeOpen) {
    try {
        GraphicsDevice::CreateHeadless({8, 8}, ShaderDirectory());
        FAIL() << "a second device was opened";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "a graphics device already exists; only one can be open at a time");
    }
}

TEST_F(GraphicsDeviceTest, ShadersAreLoadedOncePerName) {
    EXPECT_EQ(Shader::Find("lit"), Shader::Find("lit"));
    EXPECT_NE(Shader::Find("lit"), Shader::Find("segment"));
}

TEST(GraphicsDeviceLifetime, ObjectsOutlivingTheirDeviceLetGoWithoutIt) {
    std::unique_ptr<RenderTexture> texture;
    std::unique_ptr<Material> material;
    {
        World world;
        auto device = GraphicsDevice::CreateHeadless({8, 8}, GpuFixture::ShaderDirectory());
        texture = std::make_unique<RenderTexture>(4, 4);
        material = std::make_unique<Material>(Shader::Find("lit"));
    }
    texture.reset();  // must not reach into the destroyed context
    material.reset();
    auto again = GraphicsDevice::CreateHeadless({8, 8}, GpuFixture::ShaderDirectory());
    EXPECT_EQ(&GraphicsDevice::Current(), again.get());
}

// Each kind of context, whatever TINTBALL_GL says.
class ContextKindTest : public ::testing::TestWithParam<GlApi> {};

INSTANTIATE_TEST_SUITE_P(Kinds, ContextKindTest, ::testing::Values(GlApi::Desktop, GlApi::Es),
                         [](const auto& info) { return info.param == GlApi::Es ? "Es" : "Desktop"; });

TEST_P(ContextKindTest, AHeadlessDeviceRunsOnTheKindAskedFor) {
    auto device = GraphicsDevice::CreateHeadless({8, 8}, GpuFixture::ShaderDirectory(), GetParam());
    EXPECT_EQ(device->Api(), GetParam());
    bool es = device->VersionName().starts_with("OpenGL ES 3.");
    EXPECT_EQ(es, GetParam() == GlApi::Es) << device->VersionName();
    // Mesa has compute everywhere but where ES is held at 3.0 (MESA_GLES_VERSION_OVERRIDE), as WebGL 2 is.
    EXPECT_EQ(device->SupportsComputeShaders(), !device->VersionName().starts_with("OpenGL ES 3.0"));
    EXPECT_EQ(device->TakeGlError(), "");
}

// Every byte value in each channel: red up, green down, blue in steps of 7, over `size.x` = 256 columns.
std::unique_ptr<Texture2D> Ramp(glm::ivec2 size) {
    std::vector<glm::vec4> texels;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) texels.push_back(glm::vec4(x, 255 - x, x * 7 % 256, 255) / 255.0f);
    }
    auto ramp = std::make_unique<Texture2D>(size.x, size.y);
    ramp->SetPixels(texels);
    ramp->SetFilterMode(FilterMode::Point);
    ramp->Apply();
    return ramp;
}

// What the window's framebuffer holds, RGB, bottom row first.
std::vector<uint8_t> WindowRgb(glm::ivec2 size) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), &rgba[i], &rgba[i + 3]);
    return rgb;
}

// On ES a blit of the sRGB frame decodes it: the window would show every colour darker.
TEST_P(ContextKindTest, AWindowShowsTheFramesOwnBytes) {
    // SDL's offscreen driver: a window on EGL without any display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const glm::ivec2 size{256, 4};
    auto device = GraphicsDevice::CreateWindowed("ramp", size, GpuFixture::ShaderDirectory(), GetParam());
    ASSERT_FALSE(device->Headless());
    ASSERT_EQ(device->FrameSize(), size);
    auto ramp = Ramp(size);
    Material image(Shader::Find("uiImage"));
    image.SetTexture("_MainTex", *ramp);
    Mesh cover = *GpuFixture::Quad(0.5f);
    glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), glm::vec3(size.x / 2.0f, size.y / 2.0f, 0)),
                                 glm::vec3(size.x, size.y, 1));
    device->BeginFrame();
    device->DrawMesh(cover, 0, model, glm::ortho(0.0f, float(size.x), 0.0f, float(size.y), -1.0f, 1.0f),
                     image);
    device->Present();

    std::vector<uint8_t> frame = device->ReadFrame();  // top row first; every row is alike
    std::vector<uint8_t> shown = WindowRgb(size);
    int worst = 0;
    for (int x = 0; x < size.x; ++x) {
        for (int c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(int(frame[x * 4 + c]) - int(shown[x * 3 + c])));
            EXPECT_NEAR(frame[x * 4 + c], ramp->GetRawTextureData()[x * 4 + c], 1) << "the frame at " << x;
        }
    }
    EXPECT_LE(worst, 1);
    EXPECT_EQ(device->TakeGlError(), "");
}

}  // namespace
}  // namespace test
}  // namespace tb::render
