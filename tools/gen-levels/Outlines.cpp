/*
 * Builds the point lists and shapes that pictures are drawn from. Joined and Wave make plain point
 * lists, which Rounded can take as corners and turn into a filleted polygon. Circles and Mirrored
 * work on shapes instead, by union and by reflecting the point that is asked for.
 */
#include "Outlines.h"

#include <algorithm>
#include <cmath>

#include "Shapes.h"

namespace levelgen::outlines {
namespace {

constexpr double kArcStep = gensprites::kPi / 18;  // 10 degrees of turn between the points of a fillet

Vec2 Unit(Vec2 v) { return v * (1 / gensprites::Length(v)); }
double Cross(Vec2 a, Vec2 b) { return a.X * b.Y - a.Y * b.X; }

void AddFillet(std::vector<Vec2>& out, Vec2 before, Vec2 corner, Vec2 after, double radius) {
    Vec2 u = Unit(before - corner), v = Unit(after - corner);
    double angle = std::acos(std::clamp(gensprites::Dot(u, v), -1.0, 1.0));  // between the two edges
    // Edges that fold back or run straight on have no usable fillet: the tangent or sine below, or
    // the sum u + v, would come to about zero.
    if (angle < 1e-6 || angle > gensprites::kPi - 1e-6) {
        out.push_back(corner);
        return;
    }
    // Each fillet takes at most half of an edge, so the fillets at its two ends cannot overlap. At
    // a right angle with radius 0.1 and a shorter edge of 0.1, the tangent length and the radius
    // both drop to 0.05.
    double room = std::min(gensprites::Length(before - corner), gensprites::Length(after - corner)) / 2;
    double tangent = std::min(radius / std::tan(angle / 2), room);
    double r = tangent * std::tan(angle / 2);
    Vec2 centre = corner + Unit(u + v) * (r / std::sin(angle / 2));
    Vec2 from = corner + u * tangent - centre, to = corner + v * tangent - centre;
    // The signed turn follows the short arc whichever way the polygon winds. A turn of 45 degrees
    // takes 5 steps and gives 6 points.
    double turn = std::atan2(Cross(from, to), gensprites::Dot(from, to));
    int steps = std::max(1, static_cast<int>(std::ceil(std::abs(turn) / kArcStep)));
    for (int k = 0; k <= steps; ++k) out.push_back(centre + gensprites::Rotated(from, turn * k / steps));
}

}  // namespace

Shape Rounded(const std::vector<Vec2>& given, double radius) {
    std::vector<Vec2> corners;  // without repeats, the last one included when it closes on the first
    for (Vec2 p : given) {
        // A repeated point would make an edge of no length, which Unit cannot scale.
        if (corners.empty() || gensprites::Length(corners.back() - p) > 1e-9) corners.push_back(p);
    }
    if (corners.size() > 1 && gensprites::Length(corners.back() - corners.front()) <= 1e-9)
        corners.pop_back();
    std::vector<Vec2> points;
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i)
        AddFillet(points, corners[(i + n - 1) % n], corners[i], corners[(i + 1) % n], radius);
    return gensprites::Polygon(std::move(points));
}

std::vector<Vec2> Joined(std::initializer_list<std::vector<Vec2>> pieces) {
    std::vector<Vec2> points;
    for (const auto& piece : pieces) {
        for (Vec2 p : piece) {
            if (!points.empty() && gensprites::Length(points.back() - p) < 1e-9) continue;
            points.push_back(p);
        }
    }
    return points;
}

std::vector<Vec2> Wave(double x0, double x1, double y, double amplitude, double count) {
    std::vector<Vec2> points;
    // Sixteen steps a wave, both ends included: 2.5 waves give 41 points. The count must be above
    // zero, as t is divided by the steps.
    const int steps = static_cast<int>(std::ceil(count * 16));
    for (int k = 0; k <= steps; ++k) {
        double t = static_cast<double>(k) / steps;
        points.push_back({x0 + (x1 - x0) * t, y + amplitude * std::sin(2 * gensprites::kPi * count * t)});
    }
    return points;
}

Shape Circles(std::initializer_list<std::pair<Vec2, double>> circles) {
    std::vector<Shape> parts;
    for (auto [centre, radius] : circles) parts.push_back(gensprites::Circle(centre, radius));
    // An empty list throws here.
    Shape all = parts.at(0);
    for (size_t i = 1; i < parts.size(); ++i) all = gensprites::Union(all, parts[i]);
    return all;
}

Shape Mirrored(const Shape& shape, double x) {
    // The lambda holds its own copy of the shape, so the result may outlive the argument.
    return Shape([=](Vec2 p) { return shape({2 * x - p.X, p.Y}); });
}

}  // namespace levelgen::outlines
