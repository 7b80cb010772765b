#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/GpuFixture.h"

namespace tb::render::test {
namespace {

TEST(GraphicsDeviceWithout, GpuObjectsNeedAnOpenDevice) {
    EXPECT_EQ(GraphicsDevice::TryCurrent(), nullptr);
    EXPECT_THROW(RenderTexture(4, 4), std::logic_error);
}

using GraphicsDeviceTest = GpuFixture;

TEST_F(GraphicsDeviceTest, HeadlessDeviceRunsOnMesaWithTheRequestedFrame) {
    EXPECT_TRUE(Device().Headless());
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

}  // namespace
}  // namespace tb::render::test
