/*
 * Draws images on an overlay canvas and checks pixels for position, fill, drawing order, group
 * transparency and the orientation of a sprite. MakeImage and MakeGroup build the scene, Shoot
 * renders it and At reads pixels counted from the bottom-left. The last test renders nothing: it
 * reads the shape an image computes from its sprite, type and aspect setting.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/CanvasShotFixture.h"

namespace tb::ui::test {
namespace {

// A 240 x 180 frame with an overlay canvas at scale 1.
class ImageScreenshotTest : public CanvasShotFixture {
protected:
    ImageScreenshotTest() : CanvasShotFixture({240, 180}) {}

    // An image by its bottom-left corner in screen pixels.
    Image& MakeImage(const char* name, Transform* parent, glm::vec2 corner, glm::vec2 size, glm::vec4 color) {
        auto& image = MakeRect(name, parent, corner, size).AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    // A group over the whole screen.
    CanvasGroup& MakeGroup(const char* name, Transform& parent, float alpha) {
        GameObject& object = GetWorld().GetScene().CreateObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        // Anchored to the parent's corners with no extra size, the group covers the parent
        // exactly, so children can still be placed in screen pixels.
        rect.SetAnchorMin(glm::vec2(0));
        rect.SetAnchorMax(glm::vec2(1));
        rect.SetSizeDelta(glm::vec2(0));
        auto& group = object.AddComponent<CanvasGroup>();
        group.SetAlpha(alpha);
        return group;
    }
};

// What the frame holds where nothing is drawn, with full alpha.
constexpr Pixel kBlack{0, 0, 0, 255};

TEST_F(ImageScreenshotTest, ImagesAppearWhereTheirRectanglesSayCutByTheirFill) {
    Image& bar = MakeImage("Bar", nullptr, {20, 20}, {80, 30}, {1, 0, 0, 1});
    bar.SetFillMethod(FillMethod::Horizontal);
    // Half of 80 leaves x 20..60 filled, hence the probes at 58 and 62 on either side of the cut.
    bar.SetFillAmount(0.5f);
    Image& dial = MakeImage("Dial", nullptr, {20, 90}, {60, 60}, {0, 1, 0, 1});
    dial.SetFillMethod(FillMethod::Radial360);
    // The dial's centre is (50, 120); the three probes below lie 15 from it on both axes, each in
    // a different quarter.
    dial.SetFillAmount(0.25f);
    MakeImage("Under", nullptr, {130, 20}, {40, 40}, {0, 0, 1, 1});
    // Overlaps Under at x 150..170, y 40..60, where (160, 50) is checked.
    MakeImage("Over", nullptr, {150, 40}, {40, 40}, {1, 1, 0, 1});

    std::vector<uint8_t> frame = Shoot("ui_images.png");
    // Channels of 0 and 1 are the same in linear and sRGB, so exact comparison works here.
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
    // Shown at 0.5 * 0.5 = 0.25, because its group is nested in another one.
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
    // The first texel is the bottom-left one; rows run upwards.
    const glm::vec4 texels[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    texture->SetPixels(texels);
    // Without blending between texels each one is a solid 40 x 40 block, and the probes at its
    // middle read pure colours.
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

TEST_F(ImageScreenshotTest, ShapesFitTheSpriteAndScaleItsBorderByItsPixelsPerUnit) {
    // Twice as wide as high, so fitted into 100 x 100 it becomes 100 x 50 with 25 left below and
    // above.
    Sprite wide(std::make_shared<render::Texture2D>(40, 20), glm::vec4(8, 4, 8, 4));
    wide.SetPixelsPerUnit(2);
    Image& image = MakeImage("Icon", nullptr, {0, 0}, {100, 100}, {1, 1, 1, 1});
    image.SetSprite(wide);
    const struct {
        const char* Name;
        ImageType Type;
        bool Preserve;
        Rect Area;
    } cases[] = {
        {"stretched", ImageType::Simple, false, {{0, 0}, {100, 100}}},
        {"fitted, centred", ImageType::Simple, true, {{0, 25}, {100, 50}}},
        {"filled, fitted", ImageType::Filled, true, {{0, 25}, {100, 50}}},
        {"sliced ignores the aspect", ImageType::Sliced, true, {{0, 0}, {100, 100}}},
    };
    for (const auto& c : cases) {
        // The cases share one image, so both settings are written every time and nothing carries
        // over from the previous row.
        image.SetType(c.Type);
        image.SetPreserveAspect(c.Preserve);
        ImageGeometry::Shape shape = image.CurrentShape();
        EXPECT_EQ(shape.Area, c.Area) << c.Name;
        EXPECT_EQ(shape.Sliced, c.Type == ImageType::Sliced) << c.Name;
    }
    // The last case left the image sliced. The border of 8 and 4 texels is halved by two pixels
    // per unit, while its texture share depends on the texture alone: 8 / 40 and 4 / 20 are both
    // 0.2.
    EXPECT_EQ(image.CurrentShape().Border, glm::vec4(4, 2, 4, 2)) << "two texels a unit";
    EXPECT_EQ(image.CurrentShape().UvBorder, glm::vec4(0.2f, 0.2f, 0.2f, 0.2f));
    // This call alone turns the sliced image into a filled one.
    image.SetFillMethod(FillMethod::Vertical);
    EXPECT_EQ(image.GetType(), ImageType::Filled) << "a fill method makes the image filled";
}

}  // namespace
}  // namespace tb::ui::test
