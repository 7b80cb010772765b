/*
 * Lets the ball paint on segments and reads their mask textures back to see where, how large and
 * in what colour the strokes are. Painting needs CanPaint and a segment on the paintable layer
 * under the ball; IsPainting keeps the outcome of the last probe. Two tests go through whole
 * frames, while the stroke geometry is checked by calling TryPaint directly, so that the ball
 * cannot move between being placed and painting. Measure turns a mask back into a disc in the
 * segment's own units, which is what the expected values are given in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AssetPacks/InkSystem/Scripts/PaintManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderTexture.h"
#include "tests/game/CodeBase/Gameplay/Player/BallFixture.h"
#include "tests/support/LogCapture.h"

namespace Pomrel::Gameplay::Player::test {
namespace {

// Segments are 8 x 8 units over the whole texture: 64 texels per unit.
constexpr float kTexelsPerUnit = Paintable::TEXTURE_SIZE / 8.0f;

// The painted disc on a segment's mask, in the segment's local XZ plane.
struct Stroke {
    glm::vec2 Centre{0};
    float Radius = 0;
    int Texels = 0;
};

class BallPaintTest : public BallFixture {
protected:
    // Finds the disc from its covered texels: the centre is their mean position and the radius
    // follows from their count as an area. A radius of 0.5 units is 32 texels, about 3217 covered
    // ones, and sqrt(3217 / pi) / 64 gives 0.5 again. This holds only while the stroke lies wholly
    // inside the segment.
    Stroke Measure(Paintable& segment) {
        std::vector<uint8_t> mask = ReadTexels(*segment.GetMask());
        Stroke stroke;
        glm::dvec2 sum(0);
        for (int j = 0; j < Paintable::TEXTURE_SIZE; ++j) {
            for (int i = 0; i < Paintable::TEXTURE_SIZE; ++i) {
                // Four bytes a texel, of which the last, alpha, tells painted from untouched.
                if (mask[(size_t(j) * Paintable::TEXTURE_SIZE + i) * 4 + 3] == 0) continue;
                ++stroke.Texels;
                sum += glm::dvec2(i + 0.5, j + 0.5);
            }
        }
        // An untouched mask gives a zero stroke and avoids dividing by a count of zero.
        if (stroke.Texels == 0) return stroke;
        // Texel positions count from the texture's corner, so half the segment's 8 units is taken
        // off: a mean of 256 becomes 256 / 64 - 4 = 0, the middle.
        stroke.Centre = glm::vec2(sum / double(stroke.Texels)) / kTexelsPerUnit - glm::vec2(4);
        stroke.Radius = std::sqrt(stroke.Texels / 3.14159265f) / kTexelsPerUnit;
        return stroke;
    }
    float Fill(Paintable& segment) { return PaintManager::instance().GetTextureFillPercentage(segment); }
};

TEST_F(BallPaintTest, OnlyTheSegmentOnThePaintableLayerReceivesStrokes) {
    Paintable& current = Segment("current", {0, 0, 0}, kPaintableLayer);
    Paintable& other = Segment("other", {10, 0, 0}, kNonPaintableLayer);
    ballMaterial->SetFloat("_ValueSize", 0.75f);
    Player& player = MakeBall(DefaultSettings(), {0, 0.5f, 0});
    player.BallPaint().CanPaint = true;
    Frames(10);
    EXPECT_TRUE(player.BallPaint().IsPainting);
    EXPECT_GT(Fill(current), 0);
    std::vector<uint8_t> mask = ReadTexels(*current.GetMask());
    // Texel (256, 256) is the middle of the segment, right below the ball, and well inside a
    // stroke of radius 0.5.
    size_t under = (size_t(256) * Paintable::TEXTURE_SIZE + 256) * 4;
    EXPECT_EQ(std::vector<uint8_t>(mask.begin() + under, mask.begin() + under + 4),
              (std::vector<uint8_t>{0, 0, 255, 255}))
        << "in the segment's colour";

    // The segments are 8 wide and 10 apart, with a gap from x = 4 to x = 6, so here the ball is
    // over the other one alone.
    player.GetTransform().SetPosition({10, 0.5f, 0});
    Frames(10);
    EXPECT_FALSE(player.BallPaint().IsPainting);
    EXPECT_EQ(Fill(other), 0);
}

TEST_F(BallPaintTest, WithPaintingNotAllowedNothingIsProbedOrPainted) {
    Paintable& current = Segment("current", {0, 0, 0}, kPaintableLayer);
    ballMaterial->SetFloat("_ValueSize", 0.75f);
    Player& player = MakeBall(DefaultSettings(), {0, 0.5f, 0});
    player.BallPaint().IsPainting = true;  // as a last probe left it
    // CanPaint is left as the ball was made, unlike in the test above, where it has to be set
    // before anything is painted.
    Frames(10);
    EXPECT_EQ(Fill(current), 0);
    EXPECT_TRUE(player.BallPaint().IsPainting) << "kept while painting is off";
}

TEST_F(BallPaintTest, TheStrokeTrailsTheBallByItsSizeAndHasTheShaderSizeAsItsDiameterTimesFourThirds) {
    struct Case {
        const char* Label;
        float Scale;
        glm::vec3 Velocity;
        float ValueSize;
        float Behind;  // along the motion
        float Radius;
    };
    // The distance behind fits 0.05 + 0.2 * t, where t is the scale over the maximum size of 2,
    // capped at 1: scale 1 gives 0.15, scale 3 gives 0.25 and scale 0.2 gives 0.07. The radius is
    // "_ValueSize" * 4 / 3 / 2, so 0.75 gives 0.5 and 3 gives 2, whatever the ball's scale.
    const Case cases[] = {
        {"at rest: under the centre", 1, {0, 0, 0}, 0.75f, 0, 0.5f},
        {"half the maximum size along +x", 1, {2, 0, 0}, 0.75f, 0.15f, 0.5f},
        {"beyond the maximum size", 3, {0, 0, -4}, 0.75f, 0.25f, 0.5f},
        {"a tiny ball", 0.2f, {1, 0, 1}, 0.75f, 0.05f + 0.2f * 0.1f, 0.5f},
        {"\"_ValueSize\" 3 paints a radius of 2", 1, {0, 0, 0}, 3, 0, 2},
    };
    Player& player = MakeBall(DefaultSettings(), {0, 40, 0});
    player.BallMovement().DisableMovement();
    Body(player).SetUseGravity(false);
    Frames(1);  // started: the painter has its paint manager
    for (int n = 0; n < int(std::size(cases)); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.Label);
        // Segments 20 units apart give each case a mask of its own, without strokes from the cases
        // before.
        glm::vec3 centre(20.0f * n, 0, 20);
        Paintable& segment = Segment(c.Label, centre, kPaintableLayer);
        player.GetTransform().SetLocalScale(glm::vec3(c.Scale));
        // The ball stands off the middle by a different amount on each axis, so swapped axes or a
        // wrong sign would show. Half the scale plus 0.02 leaves the same small gap below a ball
        // of any size.
        player.GetTransform().SetPosition(centre + glm::vec3(0.3f, c.Scale * 0.5f + 0.02f, -0.2f));
        Body(player).SetVelocity(c.Velocity);
        ballMaterial->SetFloat("_ValueSize", c.ValueSize);
        player.BallPaint().TryPaint();
        ASSERT_TRUE(player.BallPaint().IsPainting);

        Stroke stroke = Measure(segment);
        // A zero vector cannot be normalised, so a resting ball gets no direction and its stroke
        // is expected right under it.
        glm::vec3 d = glm::length(c.Velocity) > 0 ? glm::normalize(c.Velocity) : glm::vec3(0);
        glm::vec2 expected = glm::vec2(0.3f, -0.2f) - c.Behind * glm::vec2(d.x, d.z);
        EXPECT_NEAR(stroke.Centre.x, expected.x, 0.01f);
        EXPECT_NEAR(stroke.Centre.y, expected.y, 0.01f);
        // Full size at the ground's height: a stroke placed higher would cut a smaller disc.
        EXPECT_NEAR(stroke.Radius, c.Radius, 0.02f);
    }
}

TEST_F(BallPaintTest, AHitWithoutAPaintableIsReportedAndPaintsNothing) {
    Ground(0, kPaintableLayer);  // a box without a Paintable
    Player& player = MakeBall(DefaultSettings(), {0, 0.5f, 0});
    // The ball starts before the log is captured, so that only what the probe reports is counted.
    Frames(1);
    tb::test::LogCapture log;
    player.BallPaint().IsPainting = true;
    player.BallPaint().CanPaint = true;
    // Exactly one frame with painting allowed, to go with the single warning expected below.
    Frames(1);
    EXPECT_FALSE(player.BallPaint().IsPainting);
    ASSERT_EQ(log.Texts(tb::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Texts(tb::LogLevel::Warning)[0], "Не найден компонент Paintable");
}

}  // namespace
}  // namespace Pomrel::Gameplay::Player::test
