#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/GpuFixture.h"

namespace tb::ui::test {
namespace {

using Pixel = std::array<uint8_t, 4>;

// A 240 x 180 frame on the headless GPU with an overlay canvas at scale 1; no camera, so the frame is
// black under the canvas.
class ImageScreenshotTest : public render::test::GpuFixture {
protected:
    ImageScreenshotTest() : GpuFixture({240, 180}) {
        GameObject& root = GetWorld().GetScene().CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>().Scaling = ScaleMode::ConstantPixelSize;
        _root = &root.GetTransform();
    }

    // An image by its bottom-left corner in screen pixels.
    Image& MakeImage(const char* name, Transform* parent, glm::vec2 corner, glm::vec2 size, glm::vec4 color) {
        GameObject& object = GetWorld().GetScene().CreateObject(name, parent ? parent : _root);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin(glm::vec2(0));
        rect.SetAnchorMax(glm::vec2(0));
        rect.SetPivot(glm::vec2(0));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(corner);
        auto& image = object.AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    // A group over the whole screen.
    CanvasGroup& MakeGroup(const char* name, Transform& parent, float alpha) {
        GameObject& object = GetWorld().GetScene().CreateObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin(glm::vec2(0));
        rect.SetAnchorMax(glm::vec2(1));
        rect.SetSizeDelta(glm::vec2(0));
        auto& group = object.AddComponent<CanvasGroup>();
        group.SetAlpha(alpha);
        return group;
    }

    // The pixel at (x, y) from the bottom-left, as the canvas counts.
    Pixel At(const std::vector<uint8_t>& frame, int x, int y) { return FramePixel(frame, x, 179 - y); }

    std::vector<uint8_t> Shoot(const char* file) {
        GetWorld().Frame(1.0f / 60.0f);
        Render().CapturePng(std::filesystem::path(TINTBALL_TEST_OUTPUT_DIR) / file);
        return Device().ReadFrame();
    }

    Transform* _root = nullptr;
};

constexpr Pixel kBlack{0, 0, 0, 255};

TEST_F(ImageScreenshotTest, ImagesAppearWhereTheirRectanglesSayCutByTheirFill) {
    Image& bar = MakeImage("Bar", nullptr, {20, 20}, {80, 30}, {1, 0, 0, 1});
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(0.5f);
    Image& dial = MakeImage("Dial", nullptr, {20, 90}, {60, 60}, {0, 1, 0, 1});
    dial.SetFillMethod(FillMethod::Radial360);
    dial.SetFillAmount(0.25f);
    MakeImage("Under", nullptr, {130, 20}, {40, 40}, {0, 0, 1, 1});
    MakeImage("Over", nullptr, {150, 40}, {40, 40}, {1, 1, 0, 1});

    std::vector<uint8_t> frame = Shoot("ui_images.png");
    EXPECT_EQ(At(frame, 25, 35), (Pixel{255, 0, 0, 255})) << "the filled half of the bar";
    EXPECT_EQ(At(frame, 58, 25), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 62, 35), kBlack) << "the empty half";
    EXPECT_EQ(At(frame, 15, 35), kBlack) << "left of the bar";
    EXPECT_EQ(At(frame, 40, 52), kBlack) << "above the bar";
    EXPECT_EQ(At(frame, 65, 135), (Pixel{0, 255, 0, 255})) << "a quarter turn fills the top-right quarter";
    EXPECT_EQ(At(frame, 35, 135), kBlack);
    EXPECT_EQ(At(frame, 65, 105), kBlack);
    EXPECT_EQ(At(frame, 140, 30), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(frame, 160, 50), (Pixel{255, 255, 0, 255})) << "the later sibling draws on top";
}

TEST_F(ImageScreenshotTest, GroupAlphasMultiplyDownTheHierarchy) {
    CanvasGroup& outer = MakeGroup("Outer", *_root, 0.5f);
    CanvasGroup& inner = MakeGroup("Inner", outer.GetTransform(), 0.5f);
    MakeImage("Faint", &inner.GetTransform(), {20, 20}, {40, 40}, {1, 1, 1, 1});
    MakeImage("Half", &outer.GetTransform(), {80, 20}, {40, 40}, {1, 1, 1, 1});
    CanvasGroup& gone = MakeGroup("Gone", *_root, 0);
    MakeImage("Invisible", &gone.GetTransform(), {140, 20}, {40, 40}, {1, 1, 1, 1});

    std::vector<uint8_t> frame = Shoot("ui_group_alpha.png");
    // White over black at a quarter blends to 0.25 linear, which the sRGB frame stores as 137; a half
    // as 188.
    EXPECT_NEAR(At(frame, 40, 40)[0], 137, 2);
    EXPECT_NEAR(At(frame, 100, 40)[0], 188, 2);
    EXPECT_EQ(At(frame, 160, 40), kBlack);
}

TEST_F(ImageScreenshotTest, ASpriteShowsItsTexelsTheRightWayUp) {
    // Bottom row red, green; top row blue, white.
    auto texture = std::make_shared<render::Texture2D>(2, 2);
    const glm::vec4 texels[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    texture->SetPixels(texels);
    texture->SetFilterMode(render::FilterMode::Point);
    texture->Apply();
    Image& picture = MakeImage("Picture", nullptr, {100, 60}, {80, 80}, {1, 1, 1, 1});
    picture.SetSprite(Sprite(texture));

    std::vector<uint8_t> frame = Shoot("ui_sprite.png");
    EXPECT_EQ(At(frame, 120, 80), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 160, 80), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(frame, 120, 120), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(frame, 160, 120), (Pixel{255, 255, 255, 255}));
}

}  // namespace
}  // namespace tb::ui::test
