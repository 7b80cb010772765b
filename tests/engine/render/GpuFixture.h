#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace tb::render::test {

// A world with a render system on a real headless GL device (Mesa llvmpipe through EGL), desktop GL or
// GL ES as TINTBALL_GL chooses. Every test ends without a call the context refused.
class GpuFixture : public ::testing::Test {
public:
    static std::filesystem::path ShaderDirectory() {
        return std::filesystem::path(TINTBALL_CONTENT_DIR) / "shaders";
    }

    // A square from (-half, -half) to (half, half) in the XY plane, facing -Z, texture coordinates
    // 0..1 across it.
    static std::shared_ptr<Mesh> Quad(float half = 1.0f) {
        auto mesh = std::make_shared<Mesh>();
        mesh->Positions = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
        mesh->Normals.assign(4, glm::vec3(0, 0, -1));
        mesh->UVs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh->Indices = {0, 3, 2, 0, 2, 1};  // clockwise as seen from -Z
        return mesh;
    }

protected:
    static constexpr int kFrameWidth = 160;
    static constexpr int kFrameHeight = 120;

    explicit GpuFixture(glm::ivec2 frameSize = {kFrameWidth, kFrameHeight})
        : _render(_world.AddSubsystem<RenderSystem>(
              _world, GraphicsDevice::CreateHeadless(frameSize, ShaderDirectory()))) {}

    void TearDown() override { EXPECT_EQ(Device().TakeGlError(), "") << "on " << Device().VersionName(); }

    World& GetWorld() { return _world; }
    RenderSystem& Render() { return _render; }
    GraphicsDevice& Device() { return _render.Device(); }

    // A render texture's texels, RGBA bytes, bottom row first.
    static std::vector<uint8_t> ReadTexels(RenderTexture& texture) {
        Texture2D readback(texture.Width(), texture.Height());
        RenderTexture* previous = RenderTexture::Active();
        RenderTexture::SetActive(&texture);
        readback.ReadPixels(0, 0, texture.Width(), texture.Height(), 0, 0);
        RenderTexture::SetActive(previous);
        auto raw = readback.GetRawTextureData();
        return {raw.begin(), raw.end()};
    }

    // The RGBA bytes of one pixel of the rendered frame, x from the left, y from the top.
    std::array<uint8_t, 4> FramePixel(const std::vector<uint8_t>& frame, int x, int y) {
        size_t at = (static_cast<size_t>(y) * Device().FrameSize().x + x) * 4;
        return {frame[at], frame[at + 1], frame[at + 2], frame[at + 3]};
    }

private:
    World _world;
    RenderSystem& _render;
};

}  // namespace tb::render::test
