/*
 * Draws simple shapes on small canvases and checks the resulting texels against areas, colours and
 * alphas worked out by hand. The tests go from the coverage of a single fill, through layering,
 * erasing and clipping, to the conversion into 8-bit straight colour and to shadows. Each test
 * builds its own canvases, so none depends on another's result. The canvas is read back either as
 * floating-point premultiplied colour or, after StraightTexels, as bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Canvas.h"
#include "Shapes.h"
#include "Texels.h"

using namespace gensprites;

namespace {

// A fully covered texel adds 1 and an edge texel its covered fraction, so a shape filled once in
// opaque paint sums to its area in texels.
double TotalAlpha(const Canvas& canvas) {
    double sum = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) sum += canvas.At(x, y).A;
    return sum;
}

// Texels are stored row by row with four bytes each, alpha last. The pointer looks into the
// vector, so it holds only while that vector lives unchanged.
const uint8_t* Texel(const std::vector<uint8_t>& texels, int width, int x, int y) {
    return &texels[4 * (static_cast<size_t>(y) * width + x)];
}

struct AreaCase {
    std::string Name;
    Shape Region;
    double Area;
};

}  // namespace

// Coverage from distance is only right if every primitive's distance is scaled and signed right.
TEST(SpriteDrawingTests, CoverageAddsUpToTheShapesArea) {
    constexpr double r = 11.3;
    // The areas come from plain geometry. A rounded box loses four corner squares less one whole
    // disc: 40.5 * 32 - (4 - pi) * 64 is about 1241. The capsule's ends are 32 and 24 apart, so 40
    // long. The half ring's two round ends add one disc of radius 3, hence pi * 9. The triangle
    // appears in both windings because its sign must not depend on the order of its points.
    const AreaCase cases[] = {
        {"circle", Circle({32.2, 31.7}, 20.3), kPi * 20.3 * 20.3},
        {"rounded box", RoundedBox({10, 12}, {50.5, 44}, 8), 40.5 * 32 - (4 - kPi) * 64},
        {"capsule", Capsule({14, 20}, {46, 44}, 6), 12 * 40 + kPi * 36},
        {"triangle, clockwise", Polygon({{8, 8}, {56, 12}, {20, 54}}), 0.5 * std::fabs(48 * 46 - 4 * 12)},
        {"triangle, anticlockwise", Polygon({{20, 54}, {56, 12}, {8, 8}}), 0.5 * std::fabs(48 * 46 - 4 * 12)},
        {"ellipse", Ellipse({32, 32}, {24, 14}, 0.6), kPi * 24 * 14},
        {"ring", Stroke(Circle({32, 32}, 20), 6), kPi * (23 * 23 - 17 * 17)},
        {"half ring", Stroke(Arc({32, 32}, 20, 0, kPi), 6), kPi * (23 * 23 - 17 * 17) / 2 + kPi * 9},
        {"box less a disc", Subtract(RoundedBox({8, 8}, {56, 56}, 0), Circle({32, 32}, r)), 48 * 48 - kPi * r * r},
        {"grown square", Grow(RoundedBox({20, 20}, {44, 44}, 0), 5), 34 * 34 - (4 - kPi) * 25},
        {"turned square", Turned(RoundedBox({20, 20}, {44, 44}, 0), {32, 32}, 0.4), 24 * 24},
        {"scaled disc", Scaled(Circle({32, 32}, 10), {32, 32}, 2), kPi * 400},
    };
    for (const AreaCase& c : cases) {
        Canvas canvas(64, 64);
        canvas.Fill(c.Region, Solid({1, 1, 1, 1}));
        // The tolerance is relative: the turned square of 576 texels may be off by about 2.3.
        EXPECT_NEAR(TotalAlpha(canvas), c.Area, c.Area * 0.004) << c.Name;
    }
}

TEST(SpriteDrawingTests, EdgesOnTexelBoundsAreHardAndOthersPartlyCovered) {
    Canvas aligned(16, 16), offset(16, 16);
    aligned.Fill(RoundedBox({4, 4}, {12, 12}, 0), Solid({1, 1, 1, 1}));
    // Texel 4 spans x from 4 to 5, so an edge at 4.5 covers exactly half of it.
    offset.Fill(RoundedBox({4.5, 4}, {12, 12}, 0), Solid({1, 1, 1, 1}));
    EXPECT_EQ(aligned.At(3, 8).A, 0);
    EXPECT_EQ(aligned.At(4, 8).A, 1);
    EXPECT_EQ(aligned.At(11, 8).A, 1);
    EXPECT_EQ(aligned.At(12, 8).A, 0);
    EXPECT_DOUBLE_EQ(offset.At(4, 8).A, 0.5);
}

TEST(SpriteDrawingTests, LayersCompositeAndEraseInPremultipliedColour) {
    Canvas canvas(8, 8);
    // The box reaches one texel past the canvas on each side, so no texel is partly covered and
    // the blended values come out exact.
    Shape all = RoundedBox({-1, -1}, {9, 9}, 0);
    canvas.Fill(all, Solid({1, 0, 0, 1}));
    // Blue at 0.25 leaves 1 - 0.25 of what lies beneath: red becomes 0.75, blue 0.25, and alpha
    // 0.25 + 0.75 = 1.
    canvas.Fill(all, Solid({0, 0, 1, 0.25}));
    Rgba p = canvas.At(3, 3);
    EXPECT_DOUBLE_EQ(p.R, 0.75);
    EXPECT_DOUBLE_EQ(p.B, 0.25);
    EXPECT_DOUBLE_EQ(p.A, 1);
    // Erasing removes columns 0 to 3 and clipping then removes 6 and 7, so only columns 4 and 5
    // stay opaque.
    canvas.Erase(RoundedBox({0, 0}, {4, 8}, 0));
    canvas.ClipTo(RoundedBox({0, 0}, {6, 8}, 0));
    EXPECT_EQ(canvas.At(2, 3).A, 0);
    EXPECT_EQ(canvas.At(5, 3).A, 1);
    EXPECT_EQ(canvas.At(7, 3).A, 0);
}

// A texel at 10% alpha must still say "red", and empty texels around a shape must carry its colour:
// filtering then blends red with red instead of with black or white.
TEST(SpriteDrawingTests, StraightTexelsKeepEdgeColoursAndBleedThemOutwards) {
    constexpr int kSize = 48;
    Canvas canvas(kSize, kSize);
    canvas.Fill(Circle({10, 20}, 7.3), Solid({1, 0, 0, 1}));
    canvas.Fill(Circle({40, 20}, 5.6), Solid({0, 0, 1, 1}));
    canvas.Fill(RoundedBox({2, 40}, {46, 46}, 3), LinearGradient({2, 0}, {1, 1, 1, 1}, {46, 0}, {0, 0, 0, 0}));
    std::vector<uint8_t> texels = StraightTexels(canvas);
    for (int y = 0; y < 32; ++y) {
        // The columns lie inside, on the edge of and outside both discs. Column 20 is just right
        // of the red disc, which ends at 17.3, and column 31 just left of the blue one, which
        // starts at 34.4.
        for (int x : {0, 3, 9, 16, 20, 31, 36, 40, 47}) {
            const uint8_t* t = Texel(texels, kSize, x, y);
            bool red = x <= 20;
            EXPECT_EQ(t[0], red ? 255 : 0) << x << ", " << y;
            EXPECT_EQ(t[1], 0) << x << ", " << y;
            EXPECT_EQ(t[2], red ? 0 : 255) << x << ", " << y;
        }
    }
    EXPECT_EQ(Texel(texels, kSize, 0, 0)[3], 0);
    // The disc's top is at 20 - 7.3 = 12.7, so row 12 is covered by roughly 0.3 of a texel.
    EXPECT_GT(Texel(texels, kSize, 10, 12)[3], 0);  // the red disc's edge texel
    EXPECT_LT(Texel(texels, kSize, 10, 12)[3], 255);
    for (int x = 2; x < 46; ++x)  // a fade to transparent stays white, never grey
        EXPECT_EQ(Texel(texels, kSize, x, 43)[0], 255) << x;
}

TEST(SpriteDrawingTests, AnEmptyCanvasComesOutTransparentWhite) {
    std::vector<uint8_t> expected;
    // Six texels for the 3 by 2 canvas; with no colour to spread, they must be white rather than
    // black.
    for (int i = 0; i < 6; ++i) expected.insert(expected.end(), {255, 255, 255, 0});
    EXPECT_EQ(StraightTexels(Canvas(3, 2)), expected);
}

TEST(SpriteDrawingTests, ShadowsFallBelowTheShapeAndStayUnderIt) {
    Canvas canvas(64, 64);
    canvas.Fill(RoundedBox({20, 20}, {44, 44}, 0), Solid({1, 1, 1, 1}));
    canvas.AddShadow({5, 2, {0, 0, 0, 0.5}});
    EXPECT_EQ(canvas.At(32, 30).R, 1);  // the shape itself keeps its colour
    // The box ends at y = 44, so row 46 shows the shadow alone, while row 17 lies above the box's
    // top at 20.
    EXPECT_GT(canvas.At(32, 46).A, 0.3);
    EXPECT_LT(canvas.At(32, 17).A, 0.01);
    EXPECT_EQ(canvas.At(32, 46).R, 0);  // black, as asked
    EXPECT_EQ(canvas.At(32, 60).A, 0);  // beyond drop and blur
    // The centres of columns 16 and 47 are both 15.5 from the box's middle at x = 32, so a shadow
    // that drops straight down must be equal there.
    EXPECT_NEAR(canvas.At(16, 32).A, canvas.At(47, 32).A, 1e-12);
}
