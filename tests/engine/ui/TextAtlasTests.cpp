/*
 * Covers the way text reaches the screen: glyphs rasterised into atlas pages, and quads built over
 * them. The first test goes through Text components and whole frames; the others drive
 * TextGeometry or GlyphAtlas directly. Glyph and page counts, mesh versions and counted
 * allocations show whether work was repeated or reused. All of it rests on glyphs keeping their
 * place once they are in an atlas, since meshes built earlier hold texture coordinates into it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGeometry.h"
#include "tests/engine/render/GpuFixture.h"
#include "tests/support/AllocationCounter.h"

namespace tb::ui::test {
namespace {

class TextAtlasTest : public render::test::GpuFixture {
protected:
    // The first call also creates the canvas, and later texts become its children. Tests that work
    // on geometry or an atlas directly never call this and run without a canvas.
    Text& MakeText(const char* name, const char* markup, float size) {
        if (!_canvas) {
            GameObject& root = GetWorld().GetScene().CreateObject("Canvas");
            root.AddComponent<RectTransform>();
            root.AddComponent<Canvas>().Scaling = ScaleMode::ConstantPixelSize;
            _canvas = &root.GetTransform();
        }
        GameObject& object = GetWorld().GetScene().CreateObject(name, _canvas);
        object.AddComponent<RectTransform>().SetSizeDelta({150, 50});
        auto& text = object.AddComponent<Text>();
        text.SetText(markup);
        text.SetFontSize(size);
        return text;
    }
    // Glyphs enter the atlas in the course of a frame, so a change to a text shows in the counts
    // only after this.
    void Frame() { GetWorld().Frame(1.0f / 60.0f); }

    Transform* _canvas = nullptr;
};

TEST_F(TextAtlasTest, DrawingTheSameTextAgainAddsNoGlyphs) {
    Text& first = MakeText("First", "Level <color=yellow>7</color>", 30);
    Frame();
    ASSERT_TRUE(first.GetFont());
    GlyphAtlas& atlas = first.GetFont()->Atlas();
    EXPECT_EQ(atlas.GlyphCount(), 6u) << "L, e, v, l, the space and 7";
    Frame();
    Text& second = MakeText("Second", "Level 7", 30);
    Frame();
    EXPECT_EQ(second.GetFont(), first.GetFont()) << "texts share the default font";
    EXPECT_EQ(atlas.GlyphCount(), 6u);
    second.SetText("Level 8");
    Frame();
    // Only the 8 is new. The 7 stays in the atlas although the second text no longer shows it.
    EXPECT_EQ(atlas.GlyphCount(), 7u);
    second.SetFontSize(40);  // another size is another raster
    Frame();
    Frame();
    // The seven glyphs of size 30 remain, and size 40 adds six: L, e, v, l, the space and 8. The
    // second frame at that size must add none.
    EXPECT_EQ(atlas.GlyphCount(), 13u);
    EXPECT_EQ(atlas.PageCount(), 1);
}

TEST_F(TextAtlasTest, GeometryIsRebuiltOnlyWhenItsInputsChangeWithOneBatchPerColour) {
    std::shared_ptr<Font> font = Font::Find(Font::kDefaultName);
    TextGeometry geometry;
    TextSettings settings;
    settings.Area = {{-75, -25}, {150, 50}};
    const std::string markup = "Level <color=yellow>7</color>";
    EXPECT_TRUE(geometry.Update(*font, markup, settings));
    ASSERT_EQ(geometry.Batches().size(), 2u);
    // Text outside a colour tag carries no colour of its own, which is not the same as carrying
    // white.
    EXPECT_FALSE(geometry.Batches()[0].Color.has_value());
    EXPECT_EQ(geometry.Batches()[1].Color, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(geometry.GetMesh().GetSubMesh(0).IndexCount, 5u * 6) << "five letters; the space has no quad";
    EXPECT_EQ(geometry.GetMesh().GetSubMesh(1).IndexCount, 6u);
    const uint64_t version = geometry.GetMesh().Version();
    EXPECT_FALSE(geometry.Update(*font, markup, settings));
    EXPECT_EQ(geometry.GetMesh().Version(), version);

    struct Change {
        const char* What;
        void (*Apply)(TextSettings&);
    };
    // The changes pile up in the same settings, so each must differ from the value already there
    // to count as a change. The second Update per change must return false, which shows that the
    // new inputs were remembered.
    const Change changes[] = {
        {"size", [](TextSettings& s) { s.FontSize = 20; }},
        {"rectangle", [](TextSettings& s) { s.Area.Size.x = 120; }},
        {"alignment", [](TextSettings& s) { s.Horizontal = HorizontalAlignment::Right; }},
        {"wrap", [](TextSettings& s) { s.WordWrap = false; }},
        {"pixel scale", [](TextSettings& s) { s.PixelsPerUnit = 2; }},
    };
    for (const Change& change : changes) {
        change.Apply(settings);
        EXPECT_TRUE(geometry.Update(*font, markup, settings)) << change.What;
        EXPECT_FALSE(geometry.Update(*font, markup, settings)) << change.What;
    }
    EXPECT_TRUE(geometry.Update(*font, "Level 8", settings));
}

// A rebuild reuses the storage of the last one and builds exactly what a fresh geometry builds.
TEST_F(TextAtlasTest, TextsRewrittenAgainAllocateNothingOnceTheirGlyphsAreInTheAtlas) {
    std::shared_ptr<Font> font = Font::Find(Font::kDefaultName);
    TextSettings settings;
    settings.Area = {{-75, -25}, {150, 50}};
    // The order goes from long to short to empty and back to longer, with one, two or no colours,
    // so that remains of a previous text would show up in the comparison.
    const std::vector<std::string> texts = {"100%", "7%", "Level <color=yellow>12", "<color=red>5</color>5%", "", "58%"};
    TextGeometry reused;
    // A first pass without counting: it puts the glyphs into the atlas and lets the reused buffers
    // grow to the largest text.
    for (const std::string& text : texts) reused.Update(*font, text, settings);
    long allocations = 0;
    for (int round = 0; round < 2; ++round) {
        for (const std::string& text : texts) {
            // Only the reused geometry is measured. The fresh one has to allocate its buffers and
            // is updated outside the counter.
            allocations += tb::test::AllocationCounter::During([&] { reused.Update(*font, text, settings); });
            TextGeometry fresh;
            fresh.Update(*font, text, settings);
            ASSERT_EQ(reused.GetMesh().Positions, fresh.GetMesh().Positions) << text;
            ASSERT_EQ(reused.GetMesh().UVs, fresh.GetMesh().UVs) << text;
            ASSERT_EQ(reused.GetMesh().Indices, fresh.GetMesh().Indices) << text;
            ASSERT_EQ(reused.Batches().size(), fresh.Batches().size()) << text;
            // The batch counts were asserted equal just above, so the index is valid for both
            // geometries.
            for (size_t i = 0; i < fresh.Batches().size(); ++i) {
                EXPECT_EQ(reused.Batches()[i].Color, fresh.Batches()[i].Color) << text;
                EXPECT_EQ(reused.GetMesh().GetSubMesh(int(i)).IndexCount, fresh.GetMesh().GetSubMesh(int(i)).IndexCount);
            }
        }
    }
    EXPECT_EQ(allocations, 0);
}

TEST_F(TextAtlasTest, AFullPageOpensAnotherAndPlacedGlyphsNeverMove) {
    std::shared_ptr<Font> font = Font::Find(Font::kDefaultName);
    // An atlas of the test's own, separate from the one the font shares, so it starts empty and
    // its page count depends only on the glyphs asked for here.
    GlyphAtlas atlas(*font);
    std::vector<GlyphAtlas::Entry> entries;
    // The entries are stored as copies. They record where each glyph was first placed and can be
    // compared later, after more glyphs have come in.
    for (char c = 'A'; c <= 'Z'; ++c) entries.push_back(atlas.Get(font->GlyphIndex(c), 150));
    ASSERT_EQ(atlas.PageCount(), 2);
    atlas.Upload();
    for (size_t i = 0; i < entries.size(); ++i) {
        const GlyphAtlas::Entry& e = entries[i];
        const GlyphAtlas::Entry& again = atlas.Get(font->GlyphIndex(static_cast<char>('A' + i)), 150);
        EXPECT_EQ(again.Page, e.Page);
        EXPECT_EQ(again.Origin, e.Origin);
        // One texel stays free along the page's edges, and the check below demands one between
        // neighbours. A glyph at x = 1 that is 100 wide ends before 101, so the next one beside it
        // may start at 102 at the earliest. The gap keeps linear filtering from picking up a
        // neighbour's edge.
        EXPECT_GE(glm::min(e.Origin.x, e.Origin.y), 1);
        EXPECT_LE(glm::max(e.Origin.x + e.Size.x, e.Origin.y + e.Size.y), GlyphAtlas::kPageSize - 1);
        for (size_t j = 0; j < i; ++j) {
            const GlyphAtlas::Entry& o = entries[j];
            bool apart = o.Page != e.Page || e.Origin.x >= o.Origin.x + o.Size.x + 1 ||
                         o.Origin.x >= e.Origin.x + e.Size.x + 1 || e.Origin.y >= o.Origin.y + o.Size.y + 1 ||
                         o.Origin.y >= e.Origin.y + e.Size.y + 1;
            EXPECT_TRUE(apart) << char('A' + i) << " overlaps " << char('A' + j);
        }
    }
    // The bitmap is in the page where the entry says, upright: 'T' is covered along its top row.
    const GlyphAtlas::Entry& t = entries['T' - 'A'];
    std::vector<glm::vec4> texels = atlas.PageTexture(t.Page).GetPixels();
    // Rows count upwards from the bottom of the page, so the top of a glyph is at its origin plus
    // its height.
    auto alpha = [&](int x, int y) { return texels[static_cast<size_t>(y) * GlyphAtlas::kPageSize + x].a; };
    EXPECT_EQ(alpha(t.Origin.x + 2, t.Origin.y + t.Size.y - 2), 1.0f) << "the bar";
    EXPECT_EQ(alpha(t.Origin.x + 2, t.Origin.y + 2), 0.0f) << "beside the stem's foot";
    // The corner texel lies in the free margin. Empty texels are white with zero alpha, so
    // filtering at a glyph's edge fades the alpha without darkening the colour.
    EXPECT_EQ(texels[0], glm::vec4(1, 1, 1, 0));

    // Too big for the space left on the two pages, the glyph opens a third, index 2. That page
    // must be at least as wide as the glyph plus a free texel on either side.
    const GlyphAtlas::Entry& huge = atlas.Get(font->GlyphIndex('W'), 700);
    EXPECT_EQ(huge.Page, 2);
    EXPECT_GE(atlas.PageTexture(2).Width(), huge.Size.x + 2);
}

}  // namespace
}  // namespace tb::ui::test
