/*
 * Draws small scenes with one camera on the GPU, reads the pixels back and checks colours at
 * places computed by hand. Each test puts quads into the fixture's world, runs a frame and looks
 * up the pixel where a world point should land, so wrong projection, culling, caching or overlay
 * order shows up as a wrong colour. Red quads over a bluish background keep the two outcomes
 * apart. Further tests cover PNG capture, skipped frames, off-frame snapshots and the mapping
 * between screen points and rays.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/MeshCache.h"
#include "tests/engine/render/GpuFixture.h"
#include "tests/engine/services/TempFolder.h"

namespace tb::render::test {
namespace {

class CameraTest : public GpuFixture {
protected:
    // The pixel arithmetic in ScreenOf relies on this distance of 5 and on the unrotated view, and
    // IsBackground relies on this colour; change them together.
    CameraTest() {
        auto& object = GetWorld().GetScene().CreateObject("camera");
        object.GetTransform().SetPosition({0, 0, -5});  // looking along +Z at the origin
        _camera = &object.AddComponent<Camera>();
        _camera->BackgroundColor = {0.2f, 0.4f, 0.6f, 1};
    }

    // Every call makes its own material, so colouring one quad leaves the others alone until a
    // test shares a material on purpose. The half argument is half the edge length.
    MeshRenderer& AddQuad(const std::string& name, glm::vec3 position, glm::vec4 color, float half = 0.5f) {
        auto& object = GetWorld().GetScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(Quad(half));
        auto material = std::make_shared<Material>(Shader::Find("lit"));
        material->SetColor("_BaseColor", color);
        renderer.SetSharedMaterial(material);
        return renderer;
    }

    std::vector<uint8_t> RenderOneFrame() {
        GetWorld().Frame(1.0f / 60);
        return Device().ReadFrame();
    }

    // Pixel of a world point on the camera's axis plane z = 0 (60 degree view, 5 units away).
    static glm::ivec2 ScreenOf(glm::vec2 world) {
        // At 5 units the view reaches 5 × tan 30° ≈ 2.887 units above its centre. Rows count down
        // from the top, so y = 1 lands at 0.5 - 1 / 2.887 × 0.5 ≈ 0.327 of the frame height. The
        // result holds for points at z = 0 only.
        float halfHeight = 5.0f * std::tan(glm::radians(30.0f));
        float aspect = float(kFrameWidth) / kFrameHeight;
        return {int((world.x / (halfHeight * aspect) * 0.5f + 0.5f) * kFrameWidth),
                int((0.5f - world.y / halfHeight * 0.5f) * kFrameHeight)};
    }

    // Loose limits rather than exact bytes, because the lit shader may darken or brighten the pure
    // red of the material.
    bool IsReddish(std::array<uint8_t, 4> p) { return p[0] > 100 && p[1] < 40 && p[2] < 40; }
    bool IsBackground(std::array<uint8_t, 4> p) {
        // 0.2, 0.4, 0.6 in sRGB come back as the same bytes: the frame encodes what it was given.
        return std::abs(p[0] - 51) <= 1 && std::abs(p[1] - 102) <= 1 && std::abs(p[2] - 153) <= 1;
    }

    Camera* _camera;
};

TEST_F(CameraTest, LitRenderersShowTheirColourOverTheBackgroundWithPlusXToTheRight) {
    AddQuad("right", {1.5f, 0, 0}, {1, 0, 0, 1});
    auto frame = RenderOneFrame();
    // The mirrored point is checked as well, so a view flipped in x fails both expectations.
    glm::ivec2 right = ScreenOf({1.5f, 0}), left = ScreenOf({-1.5f, 0});
    EXPECT_TRUE(IsReddish(FramePixel(frame, right.x, right.y)));
    EXPECT_TRUE(IsBackground(FramePixel(frame, left.x, left.y)));
    EXPECT_TRUE(IsBackground(FramePixel(frame, 0, 0)));
}

TEST_F(CameraTest, BackFacesLayersAndDisabledRenderersAreNotDrawn) {
    auto& backFacing = AddQuad("back", {-1.5f, 0, 0}, {1, 0, 0, 1});
    // Works on a copy, so the mesh first given to the renderer keeps its winding. Reversing the
    // whole index list also reverses each triangle: 0 1 2, 0 2 3 becomes 3 2 0, 2 1 0, which turns
    // every face away from the camera.
    auto reversed = std::make_shared<Mesh>(*backFacing.GetMesh());
    std::reverse(reversed->Indices.begin(), reversed->Indices.end());
    backFacing.SetMesh(reversed);
    auto& hiddenLayer = AddQuad("layer", {0, 0, 0}, {1, 0, 0, 1});
    hiddenLayer.GetGameObject().SetLayer(3);
    _camera->CullingMask = Layers::kAll & ~Layers::MaskOf(3);
    auto& disabled = AddQuad("disabled", {1.5f, 0, 0}, {1, 0, 0, 1});
    disabled.SetEnabled(false);
    auto& inactive = AddQuad("inactive", {0, 1, 0}, {1, 0, 0, 1});
    inactive.GetGameObject().SetActive(false);

    auto frame = RenderOneFrame();
    for (glm::vec2 at : {glm::vec2(-1.5f, 0), glm::vec2(0, 0), glm::vec2(1.5f, 0), glm::vec2(0, 1)}) {
        glm::ivec2 p = ScreenOf(at);
        EXPECT_TRUE(IsBackground(FramePixel(frame, p.x, p.y))) << at.x << ", " << at.y;
    }
    // With the mask opened again the quad on layer 3 appears, which proves that the mask hid it
    // and not its placement.
    _camera->CullingMask = Layers::kAll;
    glm::ivec2 centre = ScreenOf({0, 0});
    EXPECT_TRUE(IsReddish(FramePixel(RenderOneFrame(), centre.x, centre.y)));
}

TEST_F(CameraTest, PropertyBlocksOverrideTheMaterialForOneRenderer) {
    auto& plain = AddQuad("plain", {-1.5f, 0, 0}, {1, 0, 0, 1});
    auto& blocked = AddQuad("blocked", {1.5f, 0, 0}, {1, 0, 0, 1});
    // Both renderers now share one material, so the left quad staying red shows that the block did
    // not write into it.
    blocked.SetSharedMaterial(plain.SharedMaterial());
    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", {0, 0, 1, 1});
    blocked.SetPropertyBlock(&block);
    auto frame = RenderOneFrame();
    glm::ivec2 left = ScreenOf({-1.5f, 0}), right = ScreenOf({1.5f, 0});
    EXPECT_TRUE(IsReddish(FramePixel(frame, left.x, left.y)));
    auto blue = FramePixel(frame, right.x, right.y);
    EXPECT_GT(blue[2], 100);
    EXPECT_LT(blue[0], 40);

    blocked.SetPropertyBlock(nullptr);
    frame = RenderOneFrame();
    EXPECT_TRUE(IsReddish(FramePixel(frame, right.x, right.y)));
}

TEST_F(CameraTest, MeshesGoToTheGpuAgainOnlyWhenTheirVersionChanges) {
    auto& renderer = AddQuad("moving", {0, 0, 0}, {1, 0, 0, 1});
    RenderOneFrame();
    // Taken after the first frame, so the quad's initial upload is already counted and any later
    // rise is a repeated one.
    uint64_t uploads = Device().Meshes().Uploads();
    RenderOneFrame();
    EXPECT_EQ(Device().Meshes().Uploads(), uploads);

    Mesh& mesh = *renderer.GetMesh();
    for (auto& p : mesh.Positions) p.x += 1.5f;
    auto stale = RenderOneFrame();  // edited without MarkChanged: the GPU copy stays
    glm::ivec2 centre = ScreenOf({0, 0}), moved = ScreenOf({1.5f, 0});
    EXPECT_TRUE(IsReddish(FramePixel(stale, centre.x, centre.y)));
    mesh.MarkChanged();
    auto frame = RenderOneFrame();
    EXPECT_EQ(Device().Meshes().Uploads(), uploads + 1);
    EXPECT_TRUE(IsBackground(FramePixel(frame, centre.x, centre.y)));
    EXPECT_TRUE(IsReddish(FramePixel(frame, moved.x, moved.y)));

    // The size expected below covers the whole cache, so another mesh drawn by this test and still
    // alive would keep it above zero.
    renderer.SetMesh(nullptr);
    GetWorld().Frame(1.0f / 60);  // the end of the frame lets go of copies of meshes that are gone
    EXPECT_EQ(Device().Meshes().Size(), 0u);
}

TEST_F(CameraTest, OverlaysDrawInPixelsAfterTheScene) {
    AddQuad("under", {0, 0, 0}, {1, 0, 0, 1}, 3.0f);  // fills the view
    auto overlayMesh = Quad(10);                      // 20 x 20 pixels around its place
    Material flat(Shader::Find("lit"));
    flat.SetColor("_BaseColor", {0, 0, 0, 1});
    // Starts as a zero matrix, so the later inequality shows both that the callback ran and that
    // it received a projection.
    glm::mat4 seen{0};
    int id = Render().AddOverlay([&](GraphicsDevice& device, const glm::mat4& projection) {
        seen = projection;
        // Overlay y grows upwards, so kFrameHeight - 20 is row 20 from the top. The square spans
        // about 10 to 30 on both axes: pixel (20, 20) is inside it and (60, 20) is outside.
        glm::mat4 model =
            glm::translate(glm::mat4(1), glm::vec3(20, kFrameHeight - 20, 0));  // near the top left
        device.DrawMesh(*overlayMesh, 0, model, projection, flat);
    });
    auto frame = RenderOneFrame();
    EXPECT_NE(seen, glm::mat4(0));
    auto covered = FramePixel(frame, 20, 20);
    EXPECT_LT(covered[0], 10);
    EXPECT_TRUE(IsReddish(FramePixel(frame, 60, 20)));

    Render().RemoveOverlay(id);
    EXPECT_TRUE(IsReddish(FramePixel(RenderOneFrame(), 20, 20)));
}

TEST_F(CameraTest, CapturesTheFrameAsAPng) {
    AddQuad("subject", {0, 0, 0}, {1, 0, 0, 1});
    RenderOneFrame();
    tb::test::TempFolder folder;  // of this process alone: the GL ES reruns run beside it
    auto file = folder / "camera-capture.png";
    Render().CapturePng(file);
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just past the image size: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20.
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    ASSERT_TRUE(in);
    EXPECT_EQ(std::vector<unsigned char>(head.begin(), head.begin() + 8),
              (std::vector<unsigned char>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    // PNG stores integers with the high byte first; bytes 0, 0, 2, 128 give 2 × 256 + 128 = 640.
    auto be32 = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    EXPECT_EQ(be32(16), kFrameWidth);
    EXPECT_EQ(be32(20), kFrameHeight);
    EXPECT_THROW(Render().CapturePng("/nonexistent-folder/x.png"), std::runtime_error);
}

TEST_F(CameraTest, ScreenPointsAndRaysAreInverse) {
    glm::vec2 screen{200, 100};
    Ray centre = _camera->ScreenPointToRay(screen * 0.5f, screen);
    EXPECT_NEAR(centre.Direction.z, 1.0f, 1e-5f);
    // Rays start on the near plane, not at the camera's own position.
    EXPECT_NEAR(centre.Origin.z, -5.0f + _camera->NearClipPlane, 1e-4f);
    // A point up and to the right on screen is up and to the right in the world (+X right, +Y up).
    for (glm::vec2 point : {glm::vec2(150, 80), glm::vec2(10, 5), glm::vec2(200, 0)}) {
        Ray ray = _camera->ScreenPointToRay(point, screen);
        // The distance 7 is arbitrary, as every point along the ray must project back to the same
        // screen point.
        glm::vec3 back = _camera->WorldToScreenPoint(ray.GetPoint(7), screen);
        EXPECT_NEAR(back.x, point.x, 1e-2f);
        EXPECT_NEAR(back.y, point.y, 1e-2f);
        EXPECT_EQ(ray.Direction.x > 0, point.x > 100);
        // Screen y grows upwards here, unlike the frame rows that ScreenOf returns.
        EXPECT_EQ(ray.Direction.y > 0, point.y > 50);
    }
}

TEST_F(CameraTest, ADrawConditionSkipsFramesAndACaptureDrawsTheFrameItWasNotShown) {
    MeshRenderer& quad = AddQuad("quad", {0, 0, 0}, {1, 0, 0, 1});
    glm::ivec2 centre = ScreenOf({0, 0});
    EXPECT_TRUE(IsReddish(FramePixel(RenderOneFrame(), centre.x, centre.y)));

    bool draw = false;
    Render().SetDrawCondition([&draw] { return draw; });
    // The scene changes while drawing is off, so a centre that is still red can only be the
    // earlier frame.
    quad.GetGameObject().SetActive(false);
    EXPECT_TRUE(IsReddish(FramePixel(RenderOneFrame(), centre.x, centre.y))) << "the frame before";
    draw = true;
    EXPECT_TRUE(IsBackground(FramePixel(RenderOneFrame(), centre.x, centre.y)));

    draw = false;
    quad.GetGameObject().SetActive(true);
    GetWorld().Frame(1.0f / 60);
    tb::test::TempFolder folder;
    std::filesystem::path file = folder / "skipped-frame.png";
    // The last frame drawn had no quad, so red at the centre afterwards must come from the capture
    // drawing the scene itself.
    Render().CapturePng(file);
    EXPECT_TRUE(IsReddish(FramePixel(Device().ReadFrame(), centre.x, centre.y)));
    EXPECT_TRUE(std::filesystem::exists(file));
}

// A snapshot is the one camera's view at a size of its own; the frame loop's frame is untouched.
TEST_F(CameraTest, ASnapshotDrawsOneCameraAtItsOwnSizeAndLeavesTheFrameAsItWas) {
    AddQuad("subject", {0, 0, 0}, {1, 0, 0, 1});
    int overlaid = 0;
    Render().AddOverlay([&overlaid](GraphicsDevice&, const glm::mat4&) { ++overlaid; });
    std::vector<uint8_t> frame = RenderOneFrame();
    // A disabled camera can still be used for a snapshot. The new background alpha of 0 tells
    // covered pixels from empty ones, and must not reach the frame already drawn.
    _camera->SetEnabled(false);
    _camera->BackgroundColor = {0.2f, 0.4f, 0.6f, 0};
    std::vector<uint8_t> shot = Render().Snapshot(*_camera, {40, 30});
    ASSERT_EQ(shot.size(), 40u * 30u * 4u);
    // Four bytes per pixel in rows of 40, so (20, 15) starts at byte (15 × 40 + 20) × 4 = 2480.
    auto at = [&](int x, int y) { return std::array<uint8_t, 4>{shot[(y * 40 + x) * 4], shot[(y * 40 + x) * 4 + 1],
                                                                shot[(y * 40 + x) * 4 + 2], shot[(y * 40 + x) * 4 + 3]}; };
    EXPECT_TRUE(IsReddish(at(20, 15)));
    EXPECT_EQ(at(20, 15)[3], 255);
    EXPECT_EQ(at(1, 1)[3], 0) << "the background's alpha where nothing was drawn";
    EXPECT_EQ(overlaid, 1) << "the frame's only";
    EXPECT_EQ(Device().ReadFrame(), frame);
    EXPECT_EQ(Device().FrameSize(), glm::ivec2(kFrameWidth, kFrameHeight));
    EXPECT_THROW(Render().Snapshot(*_camera, {0, 30}), std::invalid_argument);
}

}  // namespace
}  // namespace tb::render::test
