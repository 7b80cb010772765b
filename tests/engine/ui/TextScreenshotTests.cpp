/*
 * Draws text on an overlay canvas and judges the finished frame pixel by pixel. Shoot() renders
 * and returns the frame, At() reads one pixel from it, and the small helpers below sort pixels by
 * colour. One test runs at canvas scale 2, to see markup colours at the enlarged size, and the
 * other at scale 1, to see drawing order and group opacity.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/CanvasShotFixture.h"

namespace tb::ui::test {
namespace {

// A 240 x 120 frame with an overlay canvas.
class TextScreenshotTest : public CanvasShotFixture {
protected:
    static constexpr int kWidth = 240, kHeight = 120;

    // GoogleTest creates fixtures without arguments, so the scale has a default and other scales
    // need a derived class.
    explicit TextScreenshotTest(float scale = 1) : CanvasShotFixture({kWidth, kHeight}, scale) {}
};

class ScaledTextScreenshotTest : public TextScreenshotTest {
protected:
    ScaledTextScreenshotTest() : TextScreenshotTest(2) {}
};

// Red and green must both be well above twice the blue: (255, 255, 0) passes and the word's (51,
// 153, 255) does not. The margin of 30 keeps nearly black pixels from counting.
bool IsYellow(Pixel p) { return p[0] > 2 * p[2] + 30 && p[1] > 2 * p[2] + 30; }
bool IsSkyBlue(Pixel p) { return p[2] > p[0] + 30; }
int Brightness(Pixel p) { return std::max({p[0], p[1], p[2]}); }

// On a canvas at scale 2 (a 48 px em): the word in the text's own colour, the digit in the markup's.
TEST_F(ScaledTextScreenshotTest, TheTaggedDigitIsYellowAndTheWordTakesTheTextColour) {
    GameObject& object = MakeRect("Level", nullptr, {10, 10}, {100, 40});
    auto& text = object.AddComponent<Text>();
    text.SetText("Level <color=yellow>7</color>");
    text.SetFontSize(24);
    text.SetVerticalAlignment(VerticalAlignment::Middle);
    text.SetColor({0.2f, 0.6f, 1.0f, 1.0f});

    std::vector<uint8_t> frame = Shoot("ui_text_level7.png");
    ASSERT_TRUE(text.GetFont());
    const Font& font = *text.GetFont();
    float word = 0;
    // Measured at 48 pixels, the font size of 24 times the canvas scale of 2.
    for (char c : std::string("Level ")) word += font.Advance(font.GlyphIndex(c), 48);
    // The 20 is the rectangle's left edge, 10 units at scale 2.
    const int split = 20 + static_cast<int>(word);  // the digit's pen, in screen pixels

    int sky = 0, yellow = 0, strays = 0;
    Pixel brightestSky{}, brightestYellow{};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Pixel p = At(frame, x, y);
            // Skips the background and the faintest edge pixels, whose colour is too weak to tell.
            if (Brightness(p) < 40) continue;
            // The rectangle in screen pixels: 10 to 110 by 10 to 50 units, doubled.
            bool inside = x >= 20 && x < 220 && y >= 20 && y < 100;
            strays += !inside;
            if (x < split) {
                sky += IsSkyBlue(p);
                EXPECT_FALSE(IsYellow(p)) << "word pixel at " << x << ", " << y;
                if (Brightness(p) > Brightness(brightestSky)) brightestSky = p;
            } else {
                yellow += IsYellow(p);
                EXPECT_FALSE(IsSkyBlue(p)) << "digit pixel at " << x << ", " << y;
                if (Brightness(p) > Brightness(brightestYellow)) brightestYellow = p;
            }
        }
    }
    EXPECT_EQ(strays, 0) << "nothing outside the text's rectangle";
    EXPECT_GT(sky, 400);
    EXPECT_GT(yellow, 150);
    // Fully covered pixels show the colours exactly.
    EXPECT_EQ(brightestSky, (Pixel{51, 153, 255, 255}));
    // The frame holds the colours as they were set: the text colour 0.2, 0.6, 1.0 times 255 is 51,
    // 153, 255, and the markup's yellow is 255, 255, 0.
    EXPECT_EQ(brightestYellow, (Pixel{255, 255, 0, 255}));
}

TEST_F(TextScreenshotTest, TextDrawsInHierarchyOrderWithImagesUnderItsGroupAlpha) {
    GameObject& under = MakeRect("Under", nullptr, {20, 20}, {200, 80});
    under.AddComponent<Image>().SetColor({0.5f, 0.5f, 0.5f, 1});
    GameObject& group = MakeRect("Group", nullptr, {20, 20}, {200, 80});
    group.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& object = MakeRect("Text", &group.GetTransform(), {0, 0}, {200, 80});
    auto& text = object.AddComponent<Text>();
    text.SetText("IIII");
    text.SetFontSize(60);
    text.SetHorizontalAlignment(HorizontalAlignment::Center);
    text.SetVerticalAlignment(VerticalAlignment::Middle);
    // Created last, so it must cover the right half of the text, which is centred on x 120 where
    // this image begins.
    MakeRect("Over", nullptr, {120, 20}, {100, 80}).AddComponent<Image>().SetColor({1, 0, 0, 1});

    std::vector<uint8_t> frame = Shoot("ui_text_order.png");
    const int grey = At(frame, 25, 25)[0];
    // Half of 255 is 127.5, so rounding may go either way.
    EXPECT_NEAR(grey, 128, 1);
    // White at half opacity over the grey image, blended in linear light.
    const int stem = Encode(0.5f + 0.5f * Decode(grey));
    int brightest = 0;
    for (int y = 20; y < 100; ++y) {
        for (int x = 20; x < 120; ++x) brightest = std::max(brightest, Brightness(At(frame, x, y)));
        // The text reaches into these columns too, so a single pixel that is not pure red would
        // mean it was drawn over the later image.
        for (int x = 120; x < 220; ++x) ASSERT_EQ(At(frame, x, y), (Pixel{255, 0, 0, 255})) << x << ", " << y;
    }
    // The brightest pixel is a fully covered one inside a stem. On the usual sRGB curve grey 128
    // is about 0.216 in linear light, so the mix is about 0.608, or 205 as a byte; averaging the
    // bytes themselves would give about 192.
    EXPECT_NEAR(brightest, stem, 2);
}

}  // namespace
}  // namespace tb::ui::test
