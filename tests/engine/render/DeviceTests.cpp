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

constexpr glm::ivec2 kRampSize{256, 4};

// Every byte value in each channel, across the frame: red up, green down, blue in steps of 7. Returns the
// frame, top row first, and the ramp's own bytes in `ramp` (one row of them).
std::vector<uint8_t> DrawRamp(GraphicsDevice& device, std::vector<uint8_t>& ramp) {
    std::vector<glm::vec4> texels;
    for (int y = 0; y < kRampSize.y; ++y) {
        for (int x = 0; x < kRampSize.x; ++x)
            texels.push_back(glm::vec4(x, 255 - x, x * 7 % 256, 255) / 255.0f);
    }
    Texture2D texture(kRampSize.x, kRampSize.y);
    texture.SetPixels(texels);
    texture.SetFilterMode(FilterMode::Point);
    texture.Apply();
    auto bytes = texture.GetRawTextureData();
    ramp.assign(bytes.begin(), bytes.begin() + kRampSize.x * 4);
    Material image(Shader::Find("uiImage"));
    image.SetTexture("_MainTex", texture);
    glm::vec2 size(kRampSize);
    glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), glm::vec3(size / 2.0f, 0)), glm::vec3(size, 1));
    device.BeginFrame();
    device.DrawMesh(*GpuFixture::Quad(0.5f), 0, model, glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f),
                    image);
    device.Present();
    return device.ReadFrame();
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

// The frame holds the ramp's bytes, headless or windowed, and the window shows them: on ES a blit of the
// sRGB frame would decode it and show every colour darker. (The headless device, made first, also keeps
// Mesa's driver loaded for the process, as its EGL display stays initialised: SDL unloads EGL with its last
// window, and the driver leaks as it goes, which LeakSanitizer would report.)
TEST_P(ContextKindTest, AWindowShowsTheBytesOfTheFrameAHeadlessDeviceDrawsToo) {
    std::vector<uint8_t> ramp, headless;
    headless =
        DrawRamp(*GraphicsDevice::CreateHeadless(kRampSize, GpuFixture::ShaderDirectory(), GetParam()), ramp);
    // SDL's offscreen driver: a window on EGL without any display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto device =
        GraphicsDevice::CreateWindowed("ramp", kRampSize, GpuFixture::ShaderDirectory(), GetParam());
    ASSERT_FALSE(device->Headless());
    ASSERT_EQ(device->FrameSize(), kRampSize);
    std::vector<uint8_t> frame = DrawRamp(*device, ramp);
    EXPECT_EQ(frame, headless);
    std::vector<uint8_t> shown = WindowRgb(kRampSize);  // every row is alike
    int worst = 0;
    for (int x = 0; x < kRampSize.x; ++x) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(frame[x * 4 + c], ramp[x * 4 + c], 1) << "the frame at " << x;
            worst = std::max(worst, std::abs(int(frame[x * 4 + c]) - int(shown[x * 3 + c])));
        }
    }
    EXPECT_LE(worst, 1);
    EXPECT_EQ(device->TakeGlError(), "");
}

}  // namespace
}  // namespace test
}  // namespace tb::render
