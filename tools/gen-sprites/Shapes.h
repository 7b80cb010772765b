#pragma once

#include <vector>

#include "Shape.h"

namespace gensprites {

// Primitives. Distances are exact, or exact enough near the edge, which is all coverage needs.
Shape Circle(Vec2 centre, double radius);
// An axis-aligned rectangle from `min` to `max` with corners rounded by `radius`.
Shape RoundedBox(Vec2 min, Vec2 max, double radius);
// A segment from `a` to `b` thickened to `radius`: a pill with round ends.
Shape Capsule(Vec2 a, Vec2 b, double radius);
// An ellipse with half-axes `radii`, turned by `radians`; its distance is a close approximation.
Shape Ellipse(Vec2 centre, Vec2 radii, double radians);
// A closed polygon (even-odd inside), any orientation.
Shape Polygon(std::vector<Vec2> points);
// The open line through `points`: zero wide, to be given a width with Stroke.
Shape Polyline(std::vector<Vec2> points);
// The zero-wide circular arc from angle `from` to `to` (radians, clockwise on screen as y runs down).
Shape Arc(Vec2 centre, double radius, double from, double to);

// Composition.
Shape Union(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
// A union whose seam is filleted over about `radius` texels, for soft organic joins.
Shape SmoothUnion(const Shape& a, const Shape& b, double radius);
// The outline of `shape`, `width` wide, centred on its edge; round where the edge ends.
Shape Stroke(const Shape& shape, double width);
// `shape` grown outwards by `radius` (negative shrinks); grown corners come out round.
Shape Grow(const Shape& shape, double radius);
Shape Moved(const Shape& shape, Vec2 offset);
Shape Turned(const Shape& shape, Vec2 pivot, double radians);
Shape Scaled(const Shape& shape, Vec2 pivot, double factor);

// Points along Bézier curves, start and end included, for Polygon and Polyline.
std::vector<Vec2> QuadraticPoints(Vec2 p0, Vec2 p1, Vec2 p2, int steps);
std::vector<Vec2> CubicPoints(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int steps);
// A regular star with `tips` points between `inner` and `outer` radii, the first tip at `angle`.
std::vector<Vec2> StarPoints(Vec2 centre, int tips, double inner, double outer, double angle);

}  // namespace gensprites
