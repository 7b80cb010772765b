#pragma once

#include <cmath>

namespace gensprites {

constexpr double kPi = 3.14159265358979323846;

// A point or offset in texels; x runs right and y runs down, as the image rows are stored.
struct Vec2 {
    double X = 0;
    double Y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.X + b.X, a.Y + b.Y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.X - b.X, a.Y - b.Y}; }
inline Vec2 operator*(Vec2 a, double s) { return {a.X * s, a.Y * s}; }
inline double Dot(Vec2 a, Vec2 b) { return a.X * b.X + a.Y * b.Y; }
inline double Length(Vec2 a) { return std::hypot(a.X, a.Y); }

// `a` turned by `radians`; with y down a positive angle turns clockwise on screen.
inline Vec2 Rotated(Vec2 a, double radians) {
    double c = std::cos(radians), s = std::sin(radians);
    return {a.X * c - a.Y * s, a.X * s + a.Y * c};
}

// The point at `radians` on a circle; 0 is right, a quarter turn is down.
inline Vec2 OnCircle(Vec2 centre, double radius, double radians) {
    return {centre.X + radius * std::cos(radians), centre.Y + radius * std::sin(radians)};
}

inline double Degrees(double degrees) { return degrees * kPi / 180.0; }

}  // namespace gensprites
