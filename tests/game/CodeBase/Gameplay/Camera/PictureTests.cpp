#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CodeBase/Gameplay/Camera/PictureFraming.h"
#include "CodeBase/Gameplay/Camera/PictureSnapshot.h"

namespace Pomrel::Gameplay::Camera::test {
namespace {

const PictureFraming::Settings kBoard{.LookAt = {0, 0, -0.3f},
                                      .Direction = {0, 13.5f, -7.2f},
                                      .FieldOfView = 50,
                                      .BoxMin = {-3.35f, -0.5f, -4.85f},
                                      .BoxMax = {3.35f, 0.25f, 4.85f},
                                      .Margin = 0.04f};

// The corners of the box in normalised screen units (-1..1 across and up) from the framed camera.
std::vector<glm::vec2> CornersOnScreen(const PictureFraming::Settings& s, float aspect) {
    glm::vec3 eye = PictureFraming::Position(s, aspect);
    glm::quat turn = PictureFraming::Rotation(s);
    float tanUp = std::tan(glm::radians(s.FieldOfView) / 2);
    std::vector<glm::vec2> corners;
    for (int c = 0; c < 8; ++c) {
        glm::vec3 p(c & 1 ? s.BoxMax.x : s.BoxMin.x, c & 2 ? s.BoxMax.y : s.BoxMin.y, c & 4 ? s.BoxMax.z : s.BoxMin.z);
        glm::vec3 local = glm::inverse(turn) * (p - eye);
        corners.push_back({local.x / (local.z * tanUp * aspect), local.y / (local.z * tanUp)});
    }
    return corners;
}

// Phones held either way up, tablets, wide windows: the whole board in view, as large as the margin lets it.
TEST(PictureFramingTest, TheBoardFillsTheViewButForTheMarginAtEveryScreenShape) {
    for (float aspect : {9 / 21.0f, 9 / 16.0f, 3 / 4.0f, 1.0f, 4 / 3.0f, 16 / 9.0f, 21 / 9.0f}) {
        float widest = 0;
        for (glm::vec2 corner : CornersOnScreen(kBoard, aspect)) {
            EXPECT_LE(std::abs(corner.x), 1 - kBoard.Margin + 1e-4f) << aspect;
            EXPECT_LE(std::abs(corner.y), 1 - kBoard.Margin + 1e-4f) << aspect;
            widest = std::max({widest, std::abs(corner.x), std::abs(corner.y)});
        }
        EXPECT_NEAR(widest, 1 - kBoard.Margin, 1e-4f) << "no nearer camera would show it whole, at " << aspect;
    }
    EXPECT_GT(PictureFraming::Distance(kBoard, 9 / 21.0f), PictureFraming::Distance(kBoard, 9 / 16.0f))
        << "a narrower phone frames the board by its width, from farther";
    glm::vec3 towards = glm::normalize(kBoard.LookAt - PictureFraming::Position(kBoard, 1));
    EXPECT_NEAR(glm::dot(towards, PictureFraming::Rotation(kBoard) * glm::vec3(0, 0, 1)), 1, 1e-5f);
}

// A small copy of a picture: each pixel the cover-weighted mean of four in linear light.
TEST(PictureSnapshotTest, HalvingAveragesFourPixelsByTheirCoverAndKeepsClearOnesColoured) {
    tb::render::PngImage image{4, 2, {
        255, 0, 0, 255,  255, 0, 0, 255,    10, 20, 30, 0,  10, 20, 30, 0,
        0, 0, 255, 255,  0, 0, 255, 0,      10, 20, 30, 0,  10, 20, 30, 0}};
    tb::render::PngImage half = PictureSnapshot::Halve(image);
    ASSERT_EQ(half.Width, 2);
    ASSERT_EQ(half.Height, 1);
    // Two parts red, one blue (the clear blue counts for nothing): red 2/3 and blue 1/3 in linear
    // light, encoded; three quarters covered.
    EXPECT_EQ(std::vector<uint8_t>(half.Rgba.begin(), half.Rgba.begin() + 4), (std::vector<uint8_t>{213, 0, 156, 191}));
    EXPECT_EQ(std::vector<uint8_t>(half.Rgba.begin() + 4, half.Rgba.end()), (std::vector<uint8_t>{10, 20, 30, 0}))
        << "clear, and no dark fringe when filtered";
}

}  // namespace
}  // namespace Pomrel::Gameplay::Camera::test
