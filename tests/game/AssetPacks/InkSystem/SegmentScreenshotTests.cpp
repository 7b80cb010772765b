/*
 * Paints a board, renders it through a camera and reads the frame back to check that paint appears
 * where it was put and nowhere else. The fixture places the camera straight above the board,
 * PixelOf turns board points into pixels, and the two colour tests judge those pixels by ranges,
 * so that shading may vary a little. Each capture also leaves a PNG in the test output folder.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/game/AssetPacks/InkSystem/SegmentFixture.h"

namespace paint::test {
namespace {

// A segment on screen, as a player sees it: a camera above a 4 x 4 board of 1,800 triangles.
class SegmentScreenshotTest : public SegmentFixture {
protected:
    static constexpr int kWidth = 480, kHeight = 360;
    static constexpr float kHeightAbove = 6;

    SegmentScreenshotTest() : SegmentFixture({kWidth, kHeight}) {
        auto& eye = GetWorld().GetScene().CreateObject("camera");
        eye.GetTransform().SetPosition({0, kHeightAbove, 0});
        eye.GetTransform().SetRotation(tb::LookRotation({0, -1, 0}, {0, 0, 1}));  // +Z up the screen
        eye.AddComponent<tb::render::Camera>();
    }

    // The pixel (from the top left) that shows the board point (x, 0, z).
    static glm::ivec2 PixelOf(float x, float z) {
        // The 30 degrees are half the camera's vertical view of 60. At height 6 the half height is
        // 3.46 units and the half width 4.62, so the board point (-1, -1) falls on pixel (188,
        // 231).
        float halfHeight = kHeightAbove * std::tan(glm::radians(30.0f));
        float halfWidth = halfHeight * kWidth / kHeight;
        // Rows count from the top while +Z points up the screen, hence the minus sign for z.
        return {int((x / halfWidth * 0.5f + 0.5f) * kWidth), int((0.5f - z / halfHeight * 0.5f) * kHeight)};
    }

    std::array<uint8_t, 4> Shown(const std::vector<uint8_t>& frame, float x, float z) {
        glm::ivec2 p = PixelOf(x, z);
        return FramePixel(frame, p.x, p.y);
    }

    static bool LooksOrange(std::array<uint8_t, 4> p) {
        return p[0] > 200 && p[1] > 90 && p[1] < 200 && p[2] < 110 && p[0] - p[2] > 120;
    }
    static bool LooksGrey(std::array<uint8_t, 4> p) {
        return p[0] > 90 && std::abs(p[0] - p[1]) < 20 && std::abs(p[1] - p[2]) < 25;
    }

    std::vector<uint8_t> RenderAndCapture(const std::string& name) {
        // The frame has to run first, since both the PNG and the returned bytes are taken from
        // what it drew.
        GetWorld().Frame(1.0f / 60);
        Render().CapturePng(std::filesystem::path(TINTBALL_TEST_OUTPUT_DIR) / name);
        return Device().ReadFrame();
    }
};

TEST_F(SegmentScreenshotTest, StrokesShowTheirColourWhereTheyWerePaintedAndTheBaseLookElsewhere) {
    PaintableMaterial()->SetColor("_BaseColor", {0.8f, 0.8f, 0.8f, 1});
    Paintable& board = AddSegment("board", {0, 0, 0}, Grid(4, 30, {0.05f, 0.05f}, {0.95f, 0.95f}));
    board.color = {1.0f, 0.55f, 0.1f, 1};
    board.Init();
    PaintManager& manager = PaintManager::instance();
    // Seven strokes; 0.25 is exact in binary, so x reaches 0 without rounding error. The step is
    // smaller than the radius of 0.35, so the discs merge into a line.
    for (float x = -1.5f; x <= 0.0f; x += 0.25f)
        manager.paint(board, {x, 0, -1.0f}, 0.35f, 0.6f, 1, board.color);
    manager.paint(board, {1.0f, 0, 1.0f}, 0.6f, 0.8f, 1, board.color);

    auto frame = RenderAndCapture("segment-strokes.png");
    EXPECT_TRUE(LooksOrange(Shown(frame, -1.0f, -1.0f)));
    EXPECT_TRUE(LooksOrange(Shown(frame, 1.0f, 1.0f)));
    EXPECT_TRUE(LooksGrey(Shown(frame, -1.0f, 1.0f)));
    EXPECT_TRUE(LooksGrey(Shown(frame, 1.5f, -1.5f)));
    // The board ends at x = 2 and the view at about 4.6, so 3.5 shows neither paint nor board.
    auto background = Shown(frame, 3.5f, 0);  // beside the board
    EXPECT_FALSE(LooksGrey(background));
    EXPECT_FALSE(LooksOrange(background));

    board.Fill();  // a completed segment shows all in its colour, to its very edges
    frame = RenderAndCapture("segment-filled.png");
    for (glm::vec2 at : {glm::vec2(-1.0f, 1.0f), glm::vec2(1.5f, -1.5f), glm::vec2(1.97f, 1.97f),
                         glm::vec2(-1.97f, -1.97f)}) {
        EXPECT_TRUE(LooksOrange(Shown(frame, at.x, at.y))) << at.x << ", " << at.y;
    }
}

}  // namespace
}  // namespace paint::test
