#pragma once

#include <cstdint>

namespace gensprites {

// A colour in sRGB values 0..1. Paints hand out straight colours; the canvas stores premultiplied ones.
struct Rgba {
    double R = 0;
    double G = 0;
    double B = 0;
    double A = 0;
};

inline Rgba operator*(Rgba c, double s) { return {c.R * s, c.G * s, c.B * s, c.A * s}; }
inline Rgba operator+(Rgba a, Rgba b) { return {a.R + b.R, a.G + b.G, a.B + b.B, a.A + b.A}; }

inline Rgba Premultiplied(Rgba c) { return {c.R * c.A, c.G * c.A, c.B * c.A, c.A}; }

inline Rgba Mix(Rgba a, Rgba b, double t) { return a * (1 - t) + b * t; }

constexpr Rgba Hex(uint32_t rgb, double alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

constexpr Rgba Grey(double value, double alpha = 1) { return {value, value, value, alpha}; }

}  // namespace gensprites
