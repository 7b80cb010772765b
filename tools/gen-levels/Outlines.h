#pragma once

#include <initializer_list>
#include <vector>

#include "Shape.h"
#include "Vec2.h"

namespace levelgen {

// Helpers for drawing the pictures' regions, in board units (X right, Y up the picture).
namespace outlines {

using gensprites::Shape;
using gensprites::Vec2;

// The closed polygon through `corners` with each corner filleted by an arc of `radius` (less where the
// edges beside it are too short), so that no corner is sharp.
Shape Rounded(const std::vector<Vec2>& corners, double radius);
// The pieces one after the other, a point that ends one piece and starts the next kept once.
std::vector<Vec2> Joined(std::initializer_list<std::vector<Vec2>> pieces);
// `count` waves along y = `y` from x0 to x1 (`amplitude` up and down), as points.
std::vector<Vec2> Wave(double x0, double x1, double y, double amplitude, double count);
// The union of circles.
Shape Circles(std::initializer_list<std::pair<Vec2, double>> circles);
// The shape mirrored across the vertical line x = `x`.
Shape Mirrored(const Shape& shape, double x = 0);

}  // namespace outlines
}  // namespace levelgen
