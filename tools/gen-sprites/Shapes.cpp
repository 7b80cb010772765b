/*
 * Implements shapes as closures that map a point to a signed distance. The composition functions
 * capture copies of their operands and combine what those return, so a finished shape is a tree of
 * calls evaluated anew for each sampled point. Moving, turning and scaling apply the inverse
 * transform to the point and leave the shape alone. Polyline and Arc give distances that are never
 * negative, so they have no inside until Stroke or Grow gives them a width.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gensprites {
namespace {

double SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    double lengthSquared = Dot(ab, ab);
    // Projects `p` onto the segment and clamps to its ends; coinciding ends would divide by zero,
    // so t stays 0. From (0, 0) to (10, 0), the point (13, 4) clamps to t = 1 and lies 5 away.
    double t = lengthSquared > 0 ? std::clamp(Dot(p - a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
    return Length(p - (a + ab * t));
}

// True when a ray from `p` to the right crosses the edge from `a` to `b`.
bool Crosses(Vec2 p, Vec2 a, Vec2 b) {
    // Comparing both ends the same way counts a vertex at exactly the height of `p` once where the
    // outline passes through it, and drops horizontal edges before the division below.
    if ((a.Y > p.Y) == (b.Y > p.Y)) return false;
    double x = a.X + (p.Y - a.Y) / (b.Y - a.Y) * (b.X - a.X);
    return p.X < x;
}

}  // namespace

Shape Circle(Vec2 centre, double radius) {
    return Shape([=](Vec2 p) { return Length(p - centre) - radius; });
}

Shape RoundedBox(Vec2 min, Vec2 max, double radius) {
    Vec2 centre = (min + max) * 0.5;
    Vec2 half = (max - min) * 0.5;
    // A radius above half the shorter side would turn the inner box inside out: a 40 x 10 box
    // asked for 20 gets 5.
    radius = std::min({radius, half.X, half.Y});
    return Shape([=](Vec2 p) {
        double qx = std::fabs(p.X - centre.X) - (half.X - radius);
        double qy = std::fabs(p.Y - centre.Y) - (half.Y - radius);
        double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        return outside + std::min(std::max(qx, qy), 0.0) - radius;
    });
}

Shape Capsule(Vec2 a, Vec2 b, double radius) {
    return Shape([=](Vec2 p) { return SegmentDistance(p, a, b) - radius; });
}

Shape Ellipse(Vec2 centre, Vec2 radii, double radians) {
    return Shape([=](Vec2 p) {
        Vec2 q = Rotated(p - centre, -radians);
        double k0 = std::hypot(q.X / radii.X, q.Y / radii.Y);
        double k1 = std::hypot(q.X / (radii.X * radii.X), q.Y / (radii.Y * radii.Y));
        // k0 is 1 on the edge, and dividing by k1 turns the excess into texels: with half-axes 15
        // and 11, a point 30 along the long axis has k0 = 2, k1 = 2/15 and distance 15. At the
        // centre both are 0, hence the fallback.
        return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radii.X, radii.Y);
    });
}

Shape Polygon(std::vector<Vec2> points) {
    return Shape([points = std::move(points)](Vec2 p) {
        double nearest = INFINITY;
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is included.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            nearest = std::min(nearest, SegmentDistance(p, points[j], points[i]));
            if (Crosses(p, points[j], points[i])) inside = !inside;
        }
        return inside ? -nearest : nearest;
    });
}

Shape Polyline(std::vector<Vec2> points) {
    return Shape([points = std::move(points)](Vec2 p) {
        double nearest = INFINITY;
        for (size_t i = 1; i < points.size(); ++i)
            nearest = std::min(nearest, SegmentDistance(p, points[i - 1], points[i]));
        return nearest;
    });
}

Shape Arc(Vec2 centre, double radius, double from, double to) {
    double sweep = to - from;
    Vec2 start = OnCircle(centre, radius, from), end = OnCircle(centre, radius, to);
    return Shape([=](Vec2 p) {
        Vec2 d = p - centre;
        // The angle past `from`, wrapped into one turn so that an arc may cross the seam of atan2
        // at 180 degrees. For an arc from 150 to 210, a point at -170 gives -320, wrapped to 40,
        // within the sweep of 60. `to` must not be less than `from`.
        double along = std::fmod(std::atan2(d.Y, d.X) - from, 2 * kPi);
        if (along < 0) along += 2 * kPi;
        if (along <= sweep) return std::fabs(Length(d) - radius);
        return std::min(Length(p - start), Length(p - end));
    });
}

Shape Union(const Shape& a, const Shape& b) {
    return Shape([=](Vec2 p) { return std::min(a(p), b(p)); });
}

Shape Intersect(const Shape& a, const Shape& b) {
    return Shape([=](Vec2 p) { return std::max(a(p), b(p)); });
}

Shape Subtract(const Shape& a, const Shape& b) {
    return Shape([=](Vec2 p) { return std::max(a(p), -b(p)); });
}

Shape SmoothUnion(const Shape& a, const Shape& b, double radius) {
    return Shape([=](Vec2 p) {
        double da = a(p), db = b(p);
        // The blend runs from `b` to `a` while db - da goes from -radius to radius; beyond that
        // the result is the plain minimum. Where both distances are equal the seam gains radius /
        // 4, so 2 texels for a radius of 8.
        double h = std::clamp(0.5 + 0.5 * (db - da) / radius, 0.0, 1.0);
        return db + (da - db) * h - radius * h * (1 - h);
    });
}

Shape Stroke(const Shape& shape, double width) {
    return Shape([=](Vec2 p) { return std::fabs(shape(p)) - width / 2; });
}

Shape Grow(const Shape& shape, double radius) {
    return Shape([=](Vec2 p) { return shape(p) - radius; });
}

Shape Moved(const Shape& shape, Vec2 offset) {
    return Shape([=](Vec2 p) { return shape(p - offset); });
}

Shape Turned(const Shape& shape, Vec2 pivot, double radians) {
    return Shape([=](Vec2 p) { return shape(pivot + Rotated(p - pivot, -radians)); });
}

Shape Scaled(const Shape& shape, Vec2 pivot, double factor) {
    // The inner distance is in unscaled units, so it is multiplied back to texels; `factor` must
    // be positive.
    return Shape([=](Vec2 p) { return shape(pivot + (p - pivot) * (1 / factor)) * factor; });
}

std::vector<Vec2> QuadraticPoints(Vec2 p0, Vec2 p1, Vec2 p2, int steps) {
    std::vector<Vec2> points;
    // Gives steps + 1 points; `steps` must be at least 1, as 0 would divide zero by zero.
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps, u = 1 - t;
        points.push_back(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
    }
    return points;
}

std::vector<Vec2> CubicPoints(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int steps) {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps, u = 1 - t;
        points.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
    }
    return points;
}

std::vector<Vec2> StarPoints(Vec2 centre, int tips, double inner, double outer, double angle) {
    std::vector<Vec2> points;
    for (int i = 0; i < 2 * tips; ++i)
        points.push_back(OnCircle(centre, i % 2 == 0 ? outer : inner, angle + kPi * i / tips));
    return points;
}

}  // namespace gensprites
