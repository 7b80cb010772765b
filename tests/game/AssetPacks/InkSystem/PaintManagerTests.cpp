/*
 * Drives the PaintManager singleton on quarter segments and judges it by the texels read back from
 * the GPU: strokes, floods, fill measurement, the repeated stroke and recovery from a device
 * reset. A segment needs Init before it is painted or measured. One at the origin spans -1 to 1 in
 * x and z and maps to texels 0 to 255 each way of a 512 x 512 mask, so a fully painted segment
 * measures 25 percent.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "tests/game/AssetPacks/InkSystem/SegmentFixture.h"

namespace paint::test {
namespace {

using tb::render::RenderTexture;

class PaintManagerTest : public SegmentFixture {
protected:
    PaintManager& Manager() { return PaintManager::instance(); }

    // The world point a mask texel of a quarter segment at the origin stands for.
    static glm::vec3 WorldOfTexel(int i, int j) { return {-1 + (i + 0.5f) / 128, 0, -1 + (j + 0.5f) / 128}; }

    // Texels lie row by row, four bytes each: at a width of 512, texel (1, 2) starts at byte (2 *
    // 512 + 1) * 4 = 4100.
    static std::array<uint8_t, 4> Texel(const std::vector<uint8_t>& texels, int i, int j) {
        size_t at = (static_cast<size_t>(j) * Paintable::TEXTURE_SIZE + i) * 4;
        return {texels[at], texels[at + 1], texels[at + 2], texels[at + 3]};
    }
};

TEST_F(PaintManagerTest, AFreshMaskMeasuresZero) {
    Paintable& segment = AddQuarterSegment("segment");
    segment.maxPercent = 20;
    segment.Init();
    EXPECT_EQ(Manager().GetTextureFillPercentage(segment), 0.0f);
    EXPECT_EQ(segment.GetFillPercent(), 0.0f);
}

// The whole disc lies inside the segment (x from -0.2 to 0.8, z from -0.7 to 0.3), so its painted
// area can be compared with that of a full circle.
TEST_F(PaintManagerTest, AStrokePaintsOnlyWithinItsRadiusAndFullyAtItsCore) {
    Paintable& segment = AddQuarterSegment("segment");
    segment.Init();
    const glm::vec3 centre(0.3f, 0, -0.2f);
    const float radius = 0.5f, hardness = 0.5f;
    Manager().paint(segment, centre, radius, hardness, 1, glm::vec4(0, 0, 1, 1));

    std::vector<uint8_t> mask = ReadTexels(*segment.GetMask());
    // One world unit is 128 texels, so this is half a texel in world units, the slack allowed for
    // texels on the rim.
    const float halfTexel = 0.5f / 128;
    int painted = 0;
    for (int j = 0; j < Paintable::TEXTURE_SIZE; ++j) {
        for (int i = 0; i < Paintable::TEXTURE_SIZE; ++i) {
            auto texel = Texel(mask, i, j);
            if (texel[3] == 0) continue;
            ++painted;
            ASSERT_LT(i, 256);
            ASSERT_LT(j, 256);
            ASSERT_LT(glm::distance(WorldOfTexel(i, j), centre), radius + halfTexel) << i << ", " << j;
        }
    }
    // The faintest rim of the fall-off rounds to zero in 8 bits: about a texel of the radius.
    const double r = radius * 128;
    // The radius is 64 texels, so the count must fall between the areas of circles of 62.5 and 64
    // texels, about 12272 and 12868.
    EXPECT_GT(painted, 3.14159 * (r - 1.5) * (r - 1.5));
    EXPECT_LT(painted, 3.14159 * r * r);
    // Within radius x hardness the stroke has full weight.
    int ci = int((centre.x + 1) * 128), cj = int((centre.z + 1) * 128);
    // The centre falls in texel (166, 102): 1.3 * 128 = 166.4 and 0.8 * 128 = 102.4, both cut
    // down.
    EXPECT_EQ(Texel(mask, ci, cj), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(Texel(mask, ci + 30, cj), (std::array<uint8_t, 4>{0, 0, 255, 255}));  // 0.23 from the centre
    auto rim = Texel(mask, ci + 60, cj);                                            // 0.47: fading
    EXPECT_GT(rim[3], 0);
    EXPECT_LT(rim[3], 128);
}

// The mask stops at the island's last column, 255, while the display carries the border colour
// outwards by extendsIslandOffset texels. That gives column 256 for an offset of 1, and columns
// 256 and 257 for an offset of 2.
TEST_F(PaintManagerTest, AfterAStrokeTheSupportEqualsTheMaskAndTheDisplayReachesPastTheIslands) {
    for (float offset : {1.0f, 2.0f}) {
        SCOPED_TRACE(offset);
        Paintable& segment = AddQuarterSegment("segment " + std::to_string(offset));
        segment.extendsIslandOffset = offset;
        segment.Init();
        Manager().paint(segment, {1, 0, 0}, 0.5f, 1, 1);  // on the island's right border, no colour given

        std::vector<uint8_t> mask = ReadTexels(*segment.GetMask());
        EXPECT_EQ(ReadTexels(*segment.GetSupport()), mask);
        const std::array<uint8_t, 4> red{255, 0, 0, 255}, empty{0, 0, 0, 0};
        EXPECT_EQ(Texel(mask, 255, 128), red);
        EXPECT_EQ(Texel(mask, 256, 128), empty);  // outside the island

        std::vector<uint8_t> shown = ReadTexels(*segment.GetExtend());
        // Inside the island the display must show the mask unchanged; the extension only fills
        // texels beyond it.
        EXPECT_EQ(Texel(shown, 200, 128), Texel(mask, 200, 128));
        EXPECT_EQ(Texel(shown, 256, 128), red);
        EXPECT_EQ(Texel(shown, 257, 128), offset >= 2 ? red : empty);
        EXPECT_EQ(Texel(shown, 258, 128), empty);
    }
}

// The flood takes the segment's own colour, not that of the last stroke, and reaches texels no
// mesh covers. The mask keeps only what strokes put there.
TEST_F(PaintManagerTest, FullPaintFloodsSupportAndDisplayButNotTheMask) {
    Paintable& segment = AddQuarterSegment("segment");
    segment.color = {0, 1, 0, 1};
    segment.Init();
    Manager().paint(segment, {0, 0, 0}, 0.25f, 1, 1, glm::vec4(0, 0, 1, 1));
    Manager().FullPaint(segment);

    std::vector<uint8_t> green(kTexels * 4);
    // Bytes 1 and 3 of each texel are green and alpha; red and blue stay 0.
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    EXPECT_EQ(ReadTexels(*segment.GetSupport()), green);
    EXPECT_EQ(ReadTexels(*segment.GetExtend()), green);
    std::vector<uint8_t> mask = ReadTexels(*segment.GetMask());
    EXPECT_NE(mask, green);
    EXPECT_EQ(Texel(mask, 400, 400), (std::array<uint8_t, 4>{0, 0, 0, 0}));  // never covered by the mesh
}

TEST_F(PaintManagerTest, InitializeTextureKeepsTheReadbackTextureUntilAnotherSizeComes) {
    PaintManager& manager = Manager();
    // The manager is a singleton, so this also needs every test to start without a readback
    // texture left by an earlier one.
    EXPECT_EQ(manager.ReadbackTexture(), nullptr);
    manager.InitializeTexture(512, 512);
    const tb::render::Texture2D* first = manager.ReadbackTexture();
    ASSERT_NE(first, nullptr);
    manager.InitializeTexture(512, 512);
    EXPECT_EQ(manager.ReadbackTexture(), first);

    manager.InitializeTexture(256, 128);
    const tb::render::Texture2D* other = manager.ReadbackTexture();
    // A pointer taken before a change of size must not be used afterwards; here it is only
    // compared.
    EXPECT_NE(other, first);
    EXPECT_EQ(other->Width(), 256);
    EXPECT_EQ(other->Height(), 128);

    Paintable& segment = AddQuarterSegment("segment");
    segment.Init();
    manager.GetTextureFillPercentage(segment);  // measuring a 512 x 512 mask brings it back to that size
    EXPECT_EQ(manager.ReadbackTexture()->Width(), 512);
    const tb::render::Texture2D* again = manager.ReadbackTexture();
    // Painting and measuring again at the same size must reuse the texture, not make a new one for
    // each measurement.
    manager.paint(segment, {0, 0, 0}, 0.5f, 1, 1);
    manager.GetTextureFillPercentage(segment);
    EXPECT_EQ(manager.ReadbackTexture(), again);
}

// The repeat goes to the surface whose Init ran last, not to the one that was painted. Both
// segments share place and shape, so the repeated stroke must match the first byte for byte.
TEST_F(PaintManagerTest, PrePaintRepeatsTheLastStrokeOnTheSurfaceInitialisedLast) {
    Manager().PrePaint();  // nothing initialised yet: nothing happens
    Paintable& painted = AddQuarterSegment("painted");
    Paintable& last = AddQuarterSegment("last");  // the same place, initialised after
    painted.Init();
    last.Init();
    Manager().paint(painted, {0.2f, 0, 0.1f}, 0.4f, 0.5f, 0.8f, glm::vec4(1, 1, 0, 1));
    std::vector<uint8_t> stroke = ReadTexels(*painted.GetMask());
    // Painting one surface leaves the other empty, so what appears on it below can only come from
    // PrePaint.
    EXPECT_EQ(CountAlpha(ReadTexels(*last.GetMask())), 0);

    Manager().PrePaint();
    EXPECT_EQ(ReadTexels(*last.GetMask()), stroke);
    EXPECT_EQ(ReadTexels(*last.GetSupport()), stroke);
    EXPECT_EQ(ReadTexels(*painted.GetMask()), stroke);

    GetWorld().GetScene().Destroy(last.GetGameObject());
    // Destroy alone is followed by a flush so that the object is really gone before PrePaint runs;
    // the reference `last` must not be used from here on.
    GetWorld().GetScene().FlushDestroyed();
    Manager().PrePaint();  // its surface is gone: nothing to repeat the stroke on
    // With the last surface gone, the stroke must not fall back to the one initialised before it.
    EXPECT_EQ(ReadTexels(*painted.GetMask()), stroke);
}

// Covering the segment paints 256 * 256 = 65536 of 262144 texels, a raw 25 percent. The segment's
// fill is raw / maxPercent * 100, capped at 100: a maxPercent of 50 gives 50, and 20 would give
// 125 but yields 100. A maxPercent of 0 yields 0.
TEST_F(PaintManagerTest, AQuarterOfTheMaskMeasures25AndTheSegmentFillRescalesIt) {
    struct Case {
        glm::vec4 Color;
        float Raw;
    };
    // Alpha alone decides: 1/255 counts, 0 does not whatever the colour channels hold.
    for (Case c : {Case{{1, 0, 0, 1}, 25}, Case{{1, 1, 1, 1.0f / 255}, 25}, Case{{1, 1, 1, 0}, 0}}) {
        Paintable& segment = AddQuarterSegment("segment");
        segment.Init();
        Manager().paint(segment, {0, 0, 0}, 10, 1, 1, c.Color);  // covers every texel of the mesh
        EXPECT_EQ(CountAlpha(ReadTexels(*segment.GetMask())), c.Raw > 0 ? 65536 : 0);
        EXPECT_EQ(Manager().GetTextureFillPercentage(segment), c.Raw);
        if (c.Raw == 0) continue;
        for (auto [maxPercent, fill] :
             {std::pair{50.0f, 50.0f}, {20.0f, 100.0f}, {25.0f, 100.0f}, {100.0f, 25.0f}, {0.0f, 0.0f}}) {
            // The limit can change after painting: the next GetFillPercent must already use it,
            // with no new Init.
            segment.maxPercent = maxPercent;
            EXPECT_EQ(segment.GetFillPercent(), fill) << "maxPercent " << maxPercent;
        }
    }
}

TEST_F(PaintManagerTest, TwoSurfacesStayIndependent) {
    Paintable& first = AddQuarterSegment("first");
    Paintable& second = AddQuarterSegment("second", {5, 0, 0});
    first.Init();
    second.Init();
    EXPECT_NE(first.GetMask(), second.GetMask());
    // A radius of 10 also reaches the second segment, which spans x from 4 to 6. It must stay
    // empty all the same, because a stroke goes only to the surface passed in.
    Manager().paint(first, {0, 0, 0}, 10, 1, 1);
    EXPECT_EQ(Manager().GetTextureFillPercentage(first), 25.0f);
    EXPECT_EQ(Manager().GetTextureFillPercentage(second), 0.0f);
    Manager().paint(second, {5, 0, 0}, 0.5f, 1, 1);
    EXPECT_EQ(Manager().GetTextureFillPercentage(first), 25.0f);
    EXPECT_LT(Manager().GetTextureFillPercentage(second), 25.0f);
}

// A lost GPU context takes every texture's texels; the paint comes back as the last measurement read it.
TEST_F(PaintManagerTest, AfterADeviceResetEachSurfaceShowsItsPaintAsLastMeasured) {
    // Four states meet the reset: measured with a later stroke, flooded after measuring, never
    // painted, and switched off.
    Paintable& measured = AddQuarterSegment("measured");
    Paintable& flooded = AddQuarterSegment("flooded", {5, 0, 0});
    Paintable& fresh = AddQuarterSegment("fresh", {10, 0, 0});
    Paintable& released = AddQuarterSegment("released", {15, 0, 0});
    flooded.color = {0, 1, 0, 1};
    for (Paintable* segment : {&measured, &flooded, &fresh, &released}) segment->Init();
    // All four segments have the same mesh, so this one copy also serves to check the islands of
    // `fresh`.
    std::vector<uint8_t> islands = ReadTexels(*measured.GetUVIslands());
    Manager().paint(measured, {-0.5f, 0, 0}, 0.4f, 1, 1, glm::vec4(0, 0, 1, 1));
    // Measuring reads the mask back, which fixes the paint that the reset must restore. The
    // strokes on either side of it span x from -0.9 to -0.1 and from 0.1 to 0.9, so they never
    // overlap and the lost one cannot hide under the kept one.
    float percent = Manager().GetTextureFillPercentage(measured);
    std::vector<uint8_t> mask = ReadTexels(*measured.GetMask()), shown = ReadTexels(*measured.GetExtend());
    Manager().paint(measured, {0.5f, 0, 0}, 0.4f, 1, 1);  // after the measurement: lost
    Manager().paint(flooded, {5, 0, 0}, 0.4f, 1, 1);
    Manager().GetTextureFillPercentage(flooded);
    // The flood follows the measurement, yet it must survive the reset, unlike a stroke made that
    // late.
    Manager().FullPaint(flooded);
    Manager().paint(released, {15, 0, 0}, 0.4f, 1, 1);
    Manager().GetTextureFillPercentage(released);
    // This segment has measured paint to restore, but an inactive one must not get its mask
    // created again by the reset.
    released.GetGameObject().SetActive(false);

    Device().Reset();
    EXPECT_EQ(ReadTexels(*measured.GetMask()), mask);
    EXPECT_EQ(ReadTexels(*measured.GetSupport()), mask);
    // The display must come back too, with its border extension, although only the mask was
    // measured.
    EXPECT_EQ(ReadTexels(*measured.GetExtend()), shown);
    EXPECT_EQ(ReadTexels(*measured.GetUVIslands()), islands);
    EXPECT_EQ(Manager().GetTextureFillPercentage(measured), percent);
    std::vector<uint8_t> green(kTexels * 4);
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    EXPECT_EQ(ReadTexels(*flooded.GetSupport()), green);
    EXPECT_EQ(ReadTexels(*flooded.GetExtend()), green);
    // A surface that was never measured returns with an empty mask, and its islands are there
    // again without another Init.
    EXPECT_EQ(CountAlpha(ReadTexels(*fresh.GetMask())), 0);
    EXPECT_EQ(ReadTexels(*fresh.GetUVIslands()), islands);
    EXPECT_FALSE(released.GetMask()->IsCreated());
    // Strokes go on from the restored textures.
    Manager().paint(measured, {0.5f, 0, 0}, 0.4f, 1, 1);
    // The stroke lost in the reset is painted again on bare texels, so the fill must rise above
    // the restored value.
    EXPECT_GT(Manager().GetTextureFillPercentage(measured), percent);
    EXPECT_EQ(ReadTexels(*measured.GetSupport()), ReadTexels(*measured.GetMask()));
}

// Without Init, painting, flooding and asking for the fill all throw std::logic_error, so a
// forgotten Init shows up at once and is not mistaken for a fill of 0.
TEST_F(PaintManagerTest, SurfacesMustBeInitialisedBeforeTheyArePaintedOrMeasured) {
    Paintable& segment = AddQuarterSegment("raw");
    EXPECT_THROW(Manager().paint(segment, {0, 0, 0}, 1, 1, 1), std::logic_error);
    EXPECT_THROW(Manager().FullPaint(segment), std::logic_error);
    EXPECT_THROW(segment.GetFillPercent(), std::logic_error);
}

}  // namespace
}  // namespace paint::test
