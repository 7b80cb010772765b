/*
 * Builds a square icon by filling one canvas from back to front, so each later shape covers the
 * earlier ones. Shapes are laid out in 512-unit design coordinates and scaled on filling; gradient
 * points and radii must be scaled alike, or the colours drift from their shapes.
 */
#include "AppIcon.h"

#include "Shapes.h"

namespace gensprites {
namespace {

// Drawn on a 512-unit square, scaled to the size asked for.
constexpr double kDesign = 512;

constexpr Rgba kPeach = Hex(0xFCE6D6);
constexpr Rgba kPeachDeep = Hex(0xF6CDB4);
constexpr Rgba kBoard = Hex(0xD9CCF4);
constexpr Rgba kBoardEdge = Hex(0xB9A6E6);
constexpr Rgba kPaint = Hex(0xF0625A);
constexpr Rgba kPaintLight = Hex(0xF7877E);
constexpr Rgba kBall = Hex(0xEC544C);
constexpr Rgba kShade = Hex(0x3F3B5A, 0.22);

// The path the ball took, from the lower left up to where it rests.
std::vector<Vec2> Trail() { return CubicPoints({128, 370}, {170, 250}, {300, 380}, {330, 250}, 24); }

}  // namespace

Canvas AppIcon(int size) {
    const double s = size / kDesign;
    auto at = [s](const Shape& shape) { return Scaled(shape, {0, 0}, s); };
    auto point = [s](Vec2 p) { return Vec2{p.X * s, p.Y * s}; };
    Canvas icon(size, size);
    // The box overshoots the square by 8 units a side, so its edges fall outside the canvas.
    icon.Fill(at(RoundedBox({-8, -8}, {520, 520}, 0)), LinearGradient(point({0, 0}), kPeach, point({0, 512}), kPeachDeep));
    Shape board = RoundedBox({96, 96}, {416, 416}, 64);
    icon.Fill(at(Moved(board, {0, 10})), Solid(kShade));
    icon.Fill(at(board), LinearGradient(point({0, 96}), kBoard, point({0, 416}), kBoardEdge));
    // Cut in design units, before scaling: around its start at x = 128 the 74-wide stroke would
    // pass the board's left edge at 96.
    Shape trail = Intersect(Stroke(Polyline(Trail()), 74), board);
    icon.Fill(at(trail), LinearGradient(point({128, 380}), kPaint, point({330, 250}), kPaintLight));
    Vec2 ball{330, 232};
    // Goes before the ball, which hides most of it: the shadow reaches down to y = 304, the ball
    // to 298.
    icon.Fill(at(Ellipse(ball + Vec2{8, 56}, {56, 16}, 0)), Solid(kShade));
    // The radius is a plain length, so it is scaled by hand.
    icon.Fill(at(Circle(ball, 66)), RadialGradient(point(ball + Vec2{-24, -26}), 96 * s, Hex(0xFFB3AC), kBall));
    icon.Fill(at(Ellipse(ball + Vec2{-24, -30}, {22, 14}, Degrees(-30))), Solid(Grey(1, 0.85)));
    return icon;
}

}  // namespace gensprites
