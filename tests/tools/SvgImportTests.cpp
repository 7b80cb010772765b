/*
 * Follows an SVG from text to a paintable picture: SvgDrawing::Parse yields shapes in drawing
 * order, DrawingRaster finds the topmost shape at each pixel, and SvgPicture::Make turns a drawing
 * into coloured segments in board units. Input that cannot be used is expected to end in
 * SvgRefused, whose text is checked as well. The drawings are small strings on a 36 by 36 canvas,
 * so the expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Board.h"
#include "DrawingRaster.h"
#include "SvgDrawing.h"
#include "SvgPicture.h"

namespace levelgen {
namespace {

// `size` replaces the viewBox as a whole; an empty string gives a drawing that states no size.
std::string Svg(const std::string& body, const std::string& size = "viewBox=\"0 0 36 36\"") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + ">" + body + "</svg>";
}

// Fills inherit from groups, transforms and styles apply, hidden and unfilled shapes are left out.
TEST(SvgDrawingTest, ShapesComeWithTheirInheritedColoursInTheDrawingsCoordinates) {
    // Of the five shapes the unfilled triangle and the undisplayed rectangle drop out, leaving
    // three. The last path has no fill either but stays because it has a stroke.
    SvgDrawing drawing = SvgDrawing::Parse(Svg(
        "<g fill=\"#ff0000\" transform=\"translate(10 0)\"><rect width=\"2\" height=\"2\"/>"
        "<circle cx=\"1\" cy=\"5\" r=\"1\" style=\"fill:#00ff00\"/></g>"
        "<path d=\"M0 0h1v1z\" fill=\"none\"/><rect width=\"1\" height=\"1\" display=\"none\"/>"
        "<path d=\"M0 30l4 0\" fill=\"none\" stroke=\"#0000ff\" stroke-width=\"2\" transform=\"scale(3)\"/>"));
    EXPECT_EQ(drawing.Low, glm::dvec2(0));
    EXPECT_EQ(drawing.Size, glm::dvec2(36));
    ASSERT_EQ(drawing.Shapes.size(), 3u);
    EXPECT_EQ(drawing.Shapes[0].Color, glm::dvec3(1, 0, 0));
    // The rectangle's corner (0, 0) after the group's translate(10 0).
    EXPECT_EQ(drawing.Shapes[0].Path[0].Points[2], glm::dvec2(10, 0));
    EXPECT_EQ(drawing.Shapes[1].Color, glm::dvec3(0, 1, 0));
    EXPECT_EQ(drawing.Shapes[2].Color, glm::dvec3(0, 0, 1));
    // The transform scales the stroke too: width 2 times 3 is 6.
    EXPECT_NEAR(drawing.Shapes[2].StrokeWidth, 6, 1e-9);
    // Points[2] is where the line ends: (0, 30) plus the relative step (4, 0) is (4, 30), and
    // scale(3) makes it (12, 90).
    EXPECT_EQ(drawing.Shapes[2].Path[1].Points[2], glm::dvec2(12, 90));
    // Without a viewBox the width and height attributes give the size.
    EXPECT_EQ(SvgDrawing::Parse(Svg("<rect width=\"1\" height=\"1\"/>", "width=\"20\" height=\"10\"")).Size,
              glm::dvec2(20, 10));
}

TEST(SvgDrawingTest, WhatCannotBePaintedIsRefusedWithOneLineSayingWhy) {
    // Pairs of SVG text and a fragment that the refusal must contain.
    const std::pair<std::string, std::string> cases[] = {
        {Svg("<defs><linearGradient id=\"g\"/></defs><rect width=\"9\" height=\"9\" fill=\"url(#g)\"/>"),
         "gradients"},
        {Svg("<text x=\"1\" y=\"9\">Hi</text>"), "text"},
        {Svg("<image href=\"cat.png\" width=\"9\" height=\"9\"/>"), "image"},
        {Svg("<rect width=\"9\" height=\"9\" fill-opacity=\"0.5\"/>"), "see-through"},
        {Svg("<g opacity=\"0.5\"><rect width=\"9\" height=\"9\"/></g>"), "see-through"},
        {Svg("<rect width=\"9\" height=\"9\" clip-path=\"url(#c)\"/>"), "clip paths"},
        {Svg("<style>rect { fill: red }</style><rect width=\"9\" height=\"9\"/>"), "style sheet"},
        {Svg("<rect width=\"9\" height=\"9\"/>", ""), "no size"},
        {"<svg><rect", "not well-formed"},
        {"<html/>", "not an SVG"},
    };
    for (const auto& [text, reason] : cases) {
        try {
            SvgDrawing::Parse(text);
            // Reached when Parse accepts the text; ADD_FAILURE records that and lets the remaining
            // cases run.
            ADD_FAILURE() << "read: " << text;
        } catch (const SvgRefused& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
            // The reason has to stay a single line.
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        }
    }
}

// What lies on top hides what lies below, pixel for pixel.
TEST(DrawingRasterTest, EachPixelHoldsTheTopmostShape) {
    // Shape indices follow drawing order: 0 is the red ground, 1 the blue right half from x = 18,
    // 2 the green frame whose hole spans 9 to 27 both ways.
    SvgDrawing drawing = SvgDrawing::Parse(Svg(
        "<rect width=\"36\" height=\"36\" fill=\"#ff0000\"/><rect x=\"18\" width=\"18\" height=\"36\" fill=\"#0000ff\"/>"
        "<path d=\"M0 0h36v36h-36z M9 9v18h18v-18z\" fill-rule=\"evenodd\" fill=\"#00ff00\"/>"));
    DrawingRaster raster(drawing, 1);
    // 36 units at one pixel each, plus two pixels of margin.
    ASSERT_EQ(raster.Width(), 38);
    EXPECT_EQ(raster.At(0, 0), -1) << "the margin";
    // Inside the frame's hole and left of the blue half, so the red ground shows; at x = 24 the
    // blue covers it.
    EXPECT_EQ(raster.At(12, 18), 0);
    EXPECT_EQ(raster.At(24, 18), 1);
    EXPECT_EQ(raster.At(3, 3), 2);
    EXPECT_EQ(raster.At(20, 20), 1) << "the even-odd hole shows what lies below";
}

// Colour, order and height of the segments a drawing makes, in board units on the 6 x 9 board.
TEST(SvgPictureTest, EachVisibleColourIsASegmentLargestFirstDetailsOnTop) {
    // The two blues differ by one step per channel. Each starts with 18 x 36 units, but the box
    // and nearly all of the sun cover the upper one, so the lower one, #3465cb, keeps the larger
    // visible part.
    const std::string body =
        "<rect width=\"36\" height=\"36\" fill=\"#3366cc\"/>"            // a blue ground, drawn first
        "<rect y=\"18\" width=\"36\" height=\"18\" fill=\"#3465cb\"/>"   // a blue too near to tell apart
        "<circle cx=\"12\" cy=\"12\" r=\"8\" fill=\"#ffcc00\"/>"         // a sun over it
        "<rect x=\"22\" y=\"6\" width=\"8\" height=\"8\" fill=\"#dd2222\"/>"  // a red box
        "<path d=\"M0 30h36\" stroke=\"#000000\" stroke-width=\"0.5\"/>"  // a line too thin for the ball
        "<circle cx=\"30\" cy=\"30\" r=\"0.4\" fill=\"#00aa00\"/>";       // a speck
    Picture picture = SvgPicture::Make(SvgDrawing::Parse(Svg(body)), {"scene"});
    // Six shapes make three segments: the blues merge, and the line and the speck are too small to
    // stand alone.
    ASSERT_EQ(picture.Segments.size(), 3u);
    EXPECT_EQ(picture.Name, "scene");
    // Visible areas set the order: about 1030 square units of blue, 201 of sun (pi times 8
    // squared) and 64 of box. Names come from the colours.
    EXPECT_EQ(picture.Segments[0].Name, "Blue");
    EXPECT_EQ(picture.Segments[1].Name, "Yellow");
    EXPECT_EQ(picture.Segments[2].Name, "Red");
    // The merged blue takes the colour of its larger part.
    EXPECT_EQ(picture.Segments[0].Color, glm::dvec4(0x34 / 255.0, 0x65 / 255.0, 0xcb / 255.0, 1));
    // Smaller segments later in the list stand higher, so details rise above the ground.
    EXPECT_LT(picture.Segments[0].Height, picture.Segments[1].Height);
    EXPECT_LT(picture.Segments[1].Height, picture.Segments[2].Height);
    // The drawing spans the board's width less the margin, centred: 36 units to 5.7.
    const double unit = (2 * Board::HalfWidth - 2 * SvgPicture::kMargin) / 36;
    // Moves the drawing's centre (18, 18) to the board's origin and flips y, which grows downwards
    // in SVG and upwards here.
    auto board = [&](double x, double y) { return gensprites::Vec2{(x - 18) * unit, (18 - y) * unit}; };
    // Region is a signed distance, negative inside. The sun's radius of 8 units is about 1.27 on
    // the board, so its middle lies well below -0.5.
    EXPECT_LT(picture.Segments[1].Region(board(12, 12)), -0.5) << "the sun's middle";
    EXPECT_NEAR(picture.Segments[1].Region(board(20, 12)), 0, 0.01) << "the sun's edge";
    // The ground is cut away under the sun: its nearest edge is the sun's rim, over 0.5 away.
    EXPECT_GT(picture.Segments[0].Region(board(12, 12)), 0.5) << "hidden under the sun";
    // (5, 30) lies on the dropped line; its pixels join the surrounding segment instead of leaving
    // a gap.
    EXPECT_LT(picture.Segments[0].Region(board(5, 30)), 0) << "the thin line went to the ground";
    EXPECT_LT(picture.Segments[0].Region(board(30, 30)), 0) << "the speck went to the ground";
    // Four units below the drawing's lower edge at y = 36.
    EXPECT_GT(picture.Segments[0].Region(board(18, 40)), 0) << "beyond the drawing";
}

TEST(SvgPictureTest, TooManyColoursOrNothingLargeEnoughIsRefused) {
    // Twelve stripes, 3 units wide, fill the 36 units exactly, in colours far enough apart that
    // none merge.
    const char* colours[] = {"#e02020", "#f08000", "#f0e000", "#20a020", "#00c0c0", "#2040e0",
                             "#8020c0", "#e040c0", "#ffffff", "#000000", "#808080", "#804000"};
    std::string many;
    for (int i = 0; i < 12; ++i)
        many += "<rect x=\"" + std::to_string(3 * i) + "\" width=\"3\" height=\"36\" fill=\"" + colours[i] + "\"/>";
    // The strokes of 0.3 units are under 0.05 wide on the board, so no segment is left.
    const std::pair<std::string, std::string> cases[] = {
        {Svg(many), "it has 12 colours (near ones merged): at most 10 can be painted"},
        {Svg("<path d=\"M0 10h36M0 20h36\" stroke=\"#000000\" stroke-width=\"0.3\"/>"),
         "nothing in it is large enough for the ball to paint"},
    };
    for (const auto& [text, reason] : cases) {
        try {
            SvgPicture::Make(SvgDrawing::Parse(text), {"refused"});
            ADD_FAILURE() << "made: " << reason;
        } catch (const SvgRefused& e) {
            // The whole message is compared here, not a fragment, so a change of wording must be
            // made in both places.
            EXPECT_EQ(std::string(e.what()), reason);
        }
    }
    // One rectangle in SVG's default black makes a single segment, fewer than the three demanded.
    SvgPicture::Settings three{"few"};
    three.LeastSegments = 3;
    EXPECT_THROW(SvgPicture::Make(SvgDrawing::Parse(Svg("<rect width=\"36\" height=\"36\"/>")), three), SvgRefused);
}

}  // namespace
}  // namespace levelgen
