/*
 * Checks the finished sprite set rather than single drawing operations: its names, its clear
 * margins, its stretchable middles and the JSON list that describes it. The tests read one shared
 * set of drawn sprites and leave it unchanged, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "SpriteList.h"
#include "Sprites.h"

using namespace gensprites;

namespace {

// The sprites are drawn on the first call and kept for the rest of the process, so the tests do
// not pay for drawing them again.
const std::vector<Sprite>& Sprites() {
    static const std::vector<Sprite> sprites = AllSprites();
    return sprites;
}

bool Same(Rgba a, Rgba b) {
    constexpr double kStep = 0.5 / 255;  // below what 8 bits can show
    return std::fabs(a.R - b.R) < kStep && std::fabs(a.G - b.G) < kStep && std::fabs(a.B - b.B) < kStep &&
           std::fabs(a.A - b.A) < kStep;
}

}  // namespace

TEST(SpriteSetTests, TheUiFindsEverySpriteItNeeds) {
    std::set<std::string> names;
    // insert reports false for a name already present, so duplicates fail here too.
    for (const Sprite& sprite : Sprites()) EXPECT_TRUE(names.insert(sprite.Name).second) << sprite.Name;
    for (const char* needed :
         {"panel", "panel-flat", "button", "button-round", "bar-background", "bar-fill", "dim", "sound-on",
          "sound-off", "music-on", "music-off", "vibration-on", "vibration-off", "gallery", "settings", "close",
          "play", "paint", "finger", "joystick-ring", "joystick-knob", "star-filled", "star-empty", "check", "lock",
          "particle", "confetti", "sparkle"})
        EXPECT_TRUE(names.count(needed)) << needed;
}

// A shape or shadow cut off by the canvas would show as a hard line once the sprite is placed.
TEST(SpriteSetTests, NothingButTheBackdropSquareTouchesTheCanvasEdge) {
    for (const Sprite& sprite : Sprites()) {
        if (sprite.Name == "dim") continue;
        const Canvas& image = sprite.Image;
        double edge = 0;
        for (int x = 0; x < image.Width(); ++x) edge = std::max({edge, image.At(x, 0).A, image.At(x, image.Height() - 1).A});
        for (int y = 0; y < image.Height(); ++y) edge = std::max({edge, image.At(0, y).A, image.At(image.Width() - 1, y).A});
        // Alpha below half an 8-bit step rounds to 0, so a faint shadow tail may reach the edge as
        // long as it cannot be seen.
        EXPECT_LT(edge, 0.5 / 255) << sprite.Name;
    }
}

// Nine-slice stretching repeats the middle column and row: they must be the same all the way across,
// or a wide panel shows a smeared corner or a shadow step.
TEST(SpriteSetTests, SlicedSpritesStretchWithoutSeams) {
    for (const Sprite& sprite : Sprites()) {
        if (!sprite.Border) continue;
        const Canvas& image = sprite.Image;
        SliceBorder b = *sprite.Border;
        // The borders must leave at least one middle column and row, or the loops below would have
        // nothing to compare.
        ASSERT_LT(b.Left + b.Right, image.Width()) << sprite.Name;
        ASSERT_LT(b.Top + b.Bottom, image.Height()) << sprite.Name;
        // These are the last indices before the right and bottom borders: a width of 64 with a
        // right border of 20 gives 64 - 20 - 1 = 43.
        int lastColumn = image.Width() - b.Right - 1, lastRow = image.Height() - b.Bottom - 1;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = b.Left; x <= lastColumn; ++x)
                ASSERT_TRUE(Same(image.At(x, y), image.At(b.Left, y))) << sprite.Name << " at " << x << ", " << y;
        // Each row of the middle band is compared with the band's first row, not with its
        // neighbour, so a slow drift of tiny steps cannot add up unnoticed.
        for (int x = 0; x < image.Width(); ++x)
            for (int y = b.Top; y <= lastRow; ++y)
                ASSERT_TRUE(Same(image.At(x, y), image.At(x, b.Top))) << sprite.Name << " at " << x << ", " << y;
    }
}

TEST(SpriteSetTests, TheListNamesEachFileAndOnlySlicedSpritesHaveBorders) {
    nlohmann::json list = nlohmann::json::parse(SpriteListJson(Sprites()));
    // Entries are matched to sprites by index below, so the counts must agree first.
    ASSERT_EQ(list["sprites"].size(), Sprites().size());
    for (size_t i = 0; i < Sprites().size(); ++i) {
        const Sprite& sprite = Sprites()[i];
        const nlohmann::json& entry = list["sprites"][i];
        EXPECT_EQ(entry["name"], sprite.Name);
        EXPECT_EQ(entry["file"], sprite.Name + ".png");
        // This has to stop the test on a mismatch, since the lookup below needs the "border" key
        // to exist in a const JSON object.
        ASSERT_EQ(entry.contains("border"), sprite.Border.has_value()) << sprite.Name;
        if (sprite.Border) {
            // The list orders a border as left, bottom, right, top.
            EXPECT_EQ(entry["border"], nlohmann::json({sprite.Border->Left, sprite.Border->Bottom,
                                                       sprite.Border->Right, sprite.Border->Top}));
        }
    }
}
