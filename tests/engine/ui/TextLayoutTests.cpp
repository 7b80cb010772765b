/*
 * Tests text layout on a real font from the content folder, with no GPU. The fixture parses markup
 * into spans, lays them out in a rectangle and returns the layout; the tests then compare its
 * glyph pens, line count and pixel size with widths summed separately from the font's own
 * advances. Coordinates have y pointing up, and a rectangle is given by its lower left corner and
 * its size. The last two tests use the font without a layout: which characters it covers, its
 * bitmaps, and the errors for bad files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/core/ContentRoot.h"

namespace tb::ui::test {
namespace {

std::filesystem::path FontFile() {
    return std::filesystem::path(TINTBALL_CONTENT_DIR) / "fonts" / "DejaVuSans.ttf";
}

// Layout is plain arithmetic on FreeType's measures, so it runs without a GPU.
class TextLayoutTest : public ::testing::Test {
protected:
    // The font size in units, also used as the pixel size for measuring; the two agree as long as
    // one unit is one pixel.
    static constexpr int kPixels = 20;

    // The parsed spans are kept in the fixture, not in a temporary, so they live while the
    // returned layout is in use. The next call replaces them.
    TextLayout Lay(const std::string& markup, TextSettings settings) {
        _spans = RichText::Parse(markup);
        return TextLayout(font, _spans, settings);
    }
    static TextSettings In(Rect area, HorizontalAlignment h = HorizontalAlignment::Left,
                           VerticalAlignment v = VerticalAlignment::Top) {
        TextSettings settings;
        settings.FontSize = kPixels;
        settings.Area = area;
        settings.Horizontal = h;
        settings.Vertical = v;
        return settings;
    }
    // The expected width is the bare sum of the advances, with no kerning between pairs.
    float Advance(std::u32string_view text, int pixels = kPixels) const {
        float width = 0;
        for (char32_t c : text) width += font.Advance(font.GlyphIndex(c), pixels);
        return width;
    }
    // The characters of each line, top to bottom, keyed by baseline.
    static std::vector<std::u32string> Lines(const TextLayout& layout) {
        // With y up, the greatest baseline is the top line, hence the descending order. Glyphs
        // share a line only if their baselines are exactly equal, and an empty line has no glyph,
        // so it does not appear here.
        std::map<float, std::u32string, std::greater<>> lines;
        for (const TextLayout::Glyph& glyph : layout.Glyphs()) lines[glyph.Pen.y] += glyph.Character;
        std::vector<std::u32string> result;
        for (auto& [baseline, text] : lines) result.push_back(text);
        return result;
    }

    Font font{ContentRoot(TINTBALL_CONTENT_DIR), FontFile()};
    std::vector<RichTextSpan> _spans;
};

TEST_F(TextLayoutTest, ALineSitsInItsRectangleAsAligned) {
    // Centred on the origin: x runs from -100 to 100 and y from -50 to 50, which is where the
    // constants in the miss tables come from.
    const Rect area{{-100, -50}, {200, 100}};
    const float width = Advance(U"Level 7");
    const Font::Metrics metrics = font.GetMetrics(kPixels);
    // The vertical formulas below count on these signs: up from the baseline is positive, down is
    // negative.
    ASSERT_GT(metrics.Ascender, 0);
    ASSERT_LT(metrics.Descender, 0);
    using H = HorizontalAlignment;
    using V = VerticalAlignment;
    for (H h : {H::Left, H::Center, H::Right}) {
        for (V v : {V::Top, V::Middle, V::Bottom}) {
            TextLayout layout = Lay("Level <color=yellow>7", In(area, h, v));
            const auto& glyphs = layout.Glyphs();
            // The tag makes no glyph but the space does: five letters, a space and the digit.
            ASSERT_EQ(glyphs.size(), 7u);
            float left = glyphs.front().Pen.x, right = left + width;
            float baseline = glyphs.front().Pen.y;
            SCOPED_TRACE(testing::Message() << "h " << int(h) << " v " << int(v));
            // Pens move by the measured advances along one baseline.
            float pen = left;
            for (size_t i = 0; i < glyphs.size(); ++i) {
                EXPECT_FLOAT_EQ(glyphs[i].Pen.x, pen);
                EXPECT_EQ(glyphs[i].Pen.y, baseline);
                pen += font.Advance(glyphs[i].Index, kPixels);
            }
            // Whole pixels, within half a pixel of the exact place.
            EXPECT_EQ(left, std::round(left));
            EXPECT_EQ(baseline, std::round(baseline));
            // How far the line misses its place, by alignment.
            const float horizontalMiss[] = {left + 100, (left + right) / 2, right - 100};
            // With an ascender of 19 and a descender of -5, the exact baselines would be 31 for
            // top, -7 for middle and -45 for bottom; each entry is zero there.
            const float verticalMiss[] = {baseline + metrics.Ascender - 50,
                                          baseline + (metrics.Ascender + metrics.Descender) / 2,
                                          baseline + metrics.Descender + 50};
            // The enum value picks the table entry, so the tables must keep the order of the
            // enumerators.
            EXPECT_NEAR(horizontalMiss[static_cast<int>(h)], 0, 0.5f);
            EXPECT_NEAR(verticalMiss[static_cast<int>(v)], 0, 0.5f);
            // Glyph 5 is the space before the tag and carries no colour of its own; glyph 6 is the
            // digit after it.
            EXPECT_FALSE(glyphs[5].Color.has_value());
            EXPECT_EQ(glyphs[6].Color, glm::vec4(1, 1, 0, 1));
        }
    }
}

TEST_F(TextLayoutTest, WordsWrapAtTheRectangleWidthAndTheBreakingSpacesGo) {
    // Exactly two words and the space between them, so this width tests the limit itself: a line
    // that just fits must not wrap, and one unit less must.
    const float fits = Advance(U"aaa aaa");
    const float lineHeight = font.GetMetrics(kPixels).LineHeight;
    TextLayout exact = Lay("aaa aaa aaa", In({{0, 0}, {fits, 200}}));
    EXPECT_EQ(Lines(exact), (std::vector<std::u32string>{U"aaa aaa", U"aaa"}));
    const auto& glyphs = exact.Glyphs();
    // The first line holds glyphs 0 to 6 and the space at the break leaves none, so glyph 7 starts
    // the third word.
    EXPECT_EQ(glyphs[7].Pen.x, 0) << "the next line starts at the left edge";
    EXPECT_FLOAT_EQ(glyphs[0].Pen.y - glyphs[7].Pen.y, lineHeight);

    TextLayout narrower = Lay("aaa aaa aaa", In({{0, 0}, {fits - 1, 200}}));
    EXPECT_EQ(Lines(narrower), (std::vector<std::u32string>{U"aaa", U"aaa", U"aaa"}));

    // Alignment looks at the line without the spaces it broke at.
    TextLayout right = Lay("aaa aaa aaa", In({{0, 0}, {fits - 1, 200}}, HorizontalAlignment::Right));
    // A space kept at the end of the line would push the word left by its advance and fail this.
    EXPECT_NEAR(right.Glyphs()[0].Pen.x + Advance(U"aaa"), fits - 1, 0.5f);

    TextSettings noWrap = In({{0, 0}, {10, 200}});
    noWrap.WordWrap = false;
    EXPECT_EQ(Lay("aaa aaa aaa", noWrap).LineCount(), 1);
}

TEST_F(TextLayoutTest, NewlinesBreakLinesAndALongWordOverflowsOnALineOfItsOwn) {
    // Five lines: "ab", an empty one, "  cd", the long word and "x". Only four have glyphs, so the
    // two checks below differ by one.
    TextLayout layout = Lay("ab\n\n  cd\nextraordinarily x", In({{0, 0}, {60, 200}}));
    EXPECT_EQ(layout.LineCount(), 5);
    EXPECT_EQ(Lines(layout), (std::vector<std::u32string>{U"ab", U"  cd", U"extraordinarily", U"x"}));
    const float lineHeight = font.GetMetrics(kPixels).LineHeight;
    const auto& glyphs = layout.Glyphs();
    // Glyph 2 is the first space of the third line, two lines below "ab".
    EXPECT_FLOAT_EQ(glyphs[0].Pen.y - glyphs[2].Pen.y, 2 * lineHeight) << "the empty line keeps its height";
    EXPECT_FLOAT_EQ(glyphs[4].Pen.x, Advance(U"  ")) << "leading spaces stay";

    TextSettings bottom = In({{0, 0}, {60, 200}}, HorizontalAlignment::Left, VerticalAlignment::Bottom);
    TextLayout lifted = Lay("a\nb", bottom);
    // The newline leaves no glyph, so glyph 1 is "b"; the bottom edge is at y = 0.
    EXPECT_NEAR(lifted.Glyphs()[1].Pen.y + font.GetMetrics(kPixels).Descender, 0, 0.5f)
        << "the last line rests on the bottom edge";
}

// A line that fits keeps its size; a longer one steps down until it fits, at two pixels a unit too.
TEST_F(TextLayoutTest, ShrinkingToFitSetsAWideLineSmallerUntilItFits) {
    const struct {
        const char* Text;
        float PixelsPerUnit;
        bool Shrinks;
    } cases[] = {{"Level 9", 1, false}, {"Level 12345", 1, true}, {"Level 12345", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // Room for "Level 9" and one unit to spare, so the text with four more digits has to
        // shrink.
        TextSettings settings = In({{0, 0}, {Advance(U"Level 9") + 1, 40}});
        settings.WordWrap = false;
        settings.ShrinkToFit = true;
        settings.PixelsPerUnit = c.PixelsPerUnit;
        TextLayout layout = Lay(c.Text, settings);
        EXPECT_LE(layout.Width(), settings.Area.Size.x + 1e-3f);
        // The pixel size counts screen pixels, so the unshrunk size is 20 at one pixel a unit and
        // 40 at two.
        EXPECT_EQ(layout.PixelSize() < kPixels * c.PixelsPerUnit, c.Shrinks);
        EXPECT_EQ(layout.LineCount(), 1);
    }
}

TEST_F(TextLayoutTest, GlyphsAreMeasuredAtTheScreenPixelSizeAndPlacedInLocalUnits) {
    TextSettings settings = In({{0, 0}, {400, 100}});
    settings.PixelsPerUnit = 2.5f;
    TextLayout layout = Lay("Level", settings);
    // 20 units at 2.5 pixels each.
    EXPECT_EQ(layout.PixelSize(), 50);
    const auto& glyphs = layout.Glyphs();
    // The advance is measured at 50 pixels, then divided back into units.
    EXPECT_FLOAT_EQ(glyphs[1].Pen.x - glyphs[0].Pen.x, font.Advance(font.GlyphIndex('L'), 50) / 2.5f);
    // The top edge is 100 units up, which is 250 pixels; comparing in pixels keeps the tolerance
    // at half a pixel.
    EXPECT_NEAR(glyphs[0].Pen.y * 2.5f + font.GetMetrics(50).Ascender, 250, 0.5f);

    // A size of zero gives an empty layout, not an error.
    settings.FontSize = 0;
    EXPECT_TRUE(Lay("Level", settings).Glyphs().empty());
}

TEST(FontTest, DejaVuCoversLatin1AndCyrillicAndMissesAreTheBox) {
    Font font(ContentRoot(TINTBALL_CONTENT_DIR), FontFile());
    for (char32_t c : U"Az09%éßüÑЖяЁ") {
        // The loop runs over the literal's array, which includes its terminating zero.
        if (c == 0) continue;
        EXPECT_NE(font.GlyphIndex(c), 0u) << static_cast<uint32_t>(c);
    }
    Font::Bitmap zhe = font.Rasterize(font.GlyphIndex(U'Ж'), 32);
    EXPECT_GT(zhe.Size.x, 10);
    EXPECT_GT(zhe.Size.y, 10);
    // One byte per pixel, with no padding between rows.
    EXPECT_EQ(zhe.Coverage.size(), static_cast<size_t>(zhe.Size.x * zhe.Size.y));
    EXPECT_EQ(*std::max_element(zhe.Coverage.begin(), zhe.Coverage.end()), 255);
    EXPECT_EQ(font.GlyphIndex(0xE000), 0u);  // private use: the missing-glyph box
    // Glyph 0 still advances the pen, so an unknown character takes up room in a line.
    EXPECT_GT(font.Advance(0, 32), 0);
    EXPECT_TRUE(font.Rasterize(font.GlyphIndex(' '), 32).Coverage.empty());
}

TEST(FontTest, AMissingOrBrokenFileIsAClearError) {
    // Returns the text of the error, or "no error" when the font loads, so a failed comparison
    // shows what happened.
    auto message = [](const std::filesystem::path& file) {
        try {
            Font font(ContentRoot(TINTBALL_CONTENT_DIR), file);
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    const std::filesystem::path fonts = FontFile().parent_path();
    EXPECT_EQ(message(fonts / "Missing.ttf"), (fonts / "Missing.ttf").string() + ": is missing or not a file");
    // This file exists but holds no font. Searching backwards from position 0 can only match at
    // the start, so the result is 0 exactly when the message begins with this text; what follows
    // is left open.
    EXPECT_EQ(
        message(fonts / "DejaVuSans-LICENSE.txt")
            .rfind("font file '" + (fonts / "DejaVuSans-LICENSE.txt").string() + "' could not be read", 0),
        0u);
}

}  // namespace
}  // namespace tb::ui::test
