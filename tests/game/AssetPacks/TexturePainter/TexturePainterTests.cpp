/*
 * Tests the painter kit without a scene object: initialising it, stamping the brush, measuring how
 * much of the splat map holds a colour, and tearing it down. Author supplies the shader, material
 * and compute program, which must be there before Initialize; that call makes the splat map, hands
 * it to the material and makes measuring possible. Known shares are produced by blitting a tiny
 * picture over the map, so that percentages can be compared exactly, while real stamps are
 * compared within a tolerance because of their soft rim.
 */
#include <gtest/gtest.h>

#include "AssetPacks/TexturePainter/TexturePainter/Scripts/TexturePainter.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/GpuFixture.h"
#include "tests/support/LogCapture.h"

namespace paint::test {
namespace {

using tb::render::RenderTexture;

// A kit as a scene sets one up.
void Author(TexturePainter& painter) {
    painter.paintShader = tb::render::Shader::Find("texturePainterBrush");
    painter.currentMaterial = std::make_shared<tb::render::Material>(tb::render::Shader::Find("lit"));
    painter.histogramCreator.compute_shader = tb::render::ComputeShader::Find("colorHistogram");
}

// Makes the splat map red in its lower left quarter: 262,144 of its 1,048,576 texels.
void PaintQuarterRed(TexturePainter& painter) {
    // The first pixel is the lower left one. Stretched over the map, each of the four covers 512 x
    // 512 texels. The map must exist already, so this comes after Initialize.
    tb::render::Texture2D quarter(2, 2);
    quarter.SetPixels(std::vector<glm::vec4>{{1, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    // Point filtering keeps the border sharp; a blend there would spoil the exact count.
    quarter.SetFilterMode(tb::render::FilterMode::Point);
    quarter.Apply();
    tb::render::Graphics::Blit(quarter, *painter.SplatMap());
}

class TexturePainterTest : public tb::render::test::GpuFixture {
protected:
    TexturePainterTest() { Author(painter); }

    // The member hides the free function of the same name, so the call has to be qualified or it
    // would not find it.
    void PaintQuarterRed() { test::PaintQuarterRed(painter); }

    TexturePainter painter;
};

TEST_F(TexturePainterTest, AQuarterOfTheSplatMapMeasures25PercentAndItsRatioScalesTheCount) {
    painter.Initialize({1, 0, 0, 1});
    ASSERT_NE(painter.SplatMap(), nullptr);
    EXPECT_EQ(painter.SplatMap()->Width(), 1024);
    EXPECT_EQ(painter.SplatMap()->Format(), tb::render::RenderTextureFormat::ARGBFloat);
    EXPECT_EQ(painter.GetPercent({1, 0, 0, 1}, 1), 0.0f);
    PaintQuarterRed();
    EXPECT_EQ(painter.GetPercent({1, 0, 0, 1}, 1), 25.0f);
    // The ratio multiplies the result: 25 % x 0.5 = 12.5 %.
    EXPECT_EQ(painter.GetPercent({1, 0, 0, 1}, 0.5f), 12.5f);
    // The other three quarters are still fully clear.
    EXPECT_EQ(painter.GetPercent({0, 0, 0, 0}, 1), 75.0f);
    EXPECT_EQ(painter.currentMaterial->GetTexture(tb::render::PropertyToID("_SplatMap")), painter.SplatMap());
}

// Two kits in one scene use the same compute program; each still measures its own splat map, whichever
// was set up last.
TEST_F(TexturePainterTest, EachKitMeasuresItsOwnSplatMap) {
    TexturePainter other;
    Author(other);
    painter.Initialize({1, 0, 0, 1});
    other.Initialize({1, 0, 0, 1});
    PaintQuarterRed();
    other.SetBrushSize(20);
    other.Paint({0.5f, 0.5f});
    // The kit initialised first is measured after the other was set up and painted; a counter
    // still bound to the latest map would report the small stamp.
    EXPECT_EQ(painter.GetPercent({1, 0, 0, 1}, 1), 25.0f);
    float stamp = other.GetPercent({1, 0, 0, 1}, 1);
    EXPECT_GT(stamp, 0.0f);
    EXPECT_LT(stamp, 1.0f);
    // Measured again after the other kit's count, so switching back and forth is covered too.
    EXPECT_EQ(painter.GetPercent({1, 0, 0, 1}, 1), 25.0f);
}

TEST_F(TexturePainterTest, AStampLaysTheBrushColourOnADiscOfBrushSizeTexels) {
    painter.Initialize({0, 0, 1, 1});
    painter.SetBrushSize(20);
    painter.Paint({0.5f, 0.5f});
    // A percentage; dividing by 100 and multiplying by 1024 x 1024 turns it back into texels. With
    // the rim left out, the radius is about 19.5, or some 1,195 texels.
    float share = painter.GetPercent({0, 0, 1, 1}, 1);
    // Texels on the one-texel soft rim hold a blend, not the colour.
    EXPECT_NEAR(share / 100 * 1024 * 1024, 3.14159 * 19.5 * 19.5, 60);
    // The centres are 256 texels apart on each axis and the radius is 20, so this stamp cannot
    // cover the first one.
    painter.Paint({0.25f, 0.25f}, {0, 1, 0, 1});  // another colour, for this stamp only
    EXPECT_GT(painter.GetPercent({0, 1, 0, 1}, 1), 0.0f);
    EXPECT_EQ(painter.BrushColor(), glm::vec4(0, 0, 1, 1));
    EXPECT_NEAR(painter.GetPercent({0, 0, 1, 1}, 1), share, 1e-6);  // the first stamp is still there
}

TEST_F(TexturePainterTest, PaintingBeforeInitialiseInitialisesWithWhiteAndWarnsOnce) {
    tb::test::LogCapture log;
    painter.Paint({0.5f, 0.5f});
    // The kit is initialised by now, so this call must add no second warning; the comparison with
    // a list of one entry checks that.
    painter.Paint({0.25f, 0.75f});
    EXPECT_TRUE(painter.IsInitialized());
    EXPECT_EQ(painter.BrushColor(), glm::vec4(1));
    EXPECT_EQ(log.Texts(tb::LogLevel::Warning),
              std::vector<std::string>{"TexturePainter automatic initialized. You should initialize the "
                                       "TexturePainter before use (on Start/Awake)."});
    EXPECT_GT(painter.GetPercent({1, 1, 1, 1}, 1), 0.0f);
}

TEST_F(TexturePainterTest, BrushSizeAndStrengthAreClamped) {
    painter.Initialize();
    struct Case {
        bool Size;
        float Given, Stored;
    };
    // Sizes are held to 1 to 500 and strengths to 0 to 1; each pair of limits is followed by a
    // value inside it that must come through unchanged.
    for (Case c : {Case{true, 0, 1}, Case{true, 1000, 500}, Case{true, 42, 42}, Case{false, -1, 0},
                   Case{false, 2, 1}, Case{false, 0.3f, 0.3f}}) {
        if (c.Size)
            painter.SetBrushSize(c.Given);
        else
            painter.SetBrushStrength(c.Given);
        EXPECT_EQ(c.Size ? painter.brushSize : painter.brushStrength, c.Stored) << c.Given;
    }
}

TEST_F(TexturePainterTest, ANewMaterialStartsOverWithANewSplatMap) {
    painter.Initialize({1, 0, 0, 1});
    PaintQuarterRed();
    // Kept only to compare addresses; it must not be read through once the material has been
    // replaced.
    RenderTexture* before = painter.SplatMap();
    auto other = std::make_shared<tb::render::Material>(tb::render::Shader::Find("lit"));
    painter.SetCurrentMaterial(other);
    EXPECT_NE(painter.SplatMap(), before);
    EXPECT_EQ(other->GetTexture(tb::render::PropertyToID("_SplatMap")), painter.SplatMap());
    EXPECT_EQ(painter.GetPercent({1, 0, 0, 1}, 1), 0.0f);  // the counter measures the new map
    painter.OnDestroy();
    // With the counter gone, measuring has to throw and not return a stale share.
    EXPECT_THROW(painter.GetPercent({1, 0, 0, 1}, 1), std::logic_error);
}

}  // namespace
}  // namespace paint::test
