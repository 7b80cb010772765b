#pragma once

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Math.h"

namespace levelgen::colours {

inline double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// CIE L*a*b* of an sRGB colour (0 to 1), for a white of D65; distances in it follow what the eye sees.
inline glm::dvec3 Lab(glm::dvec3 rgb) {
    const glm::dvec3 l(Linear(rgb.r), Linear(rgb.g), Linear(rgb.b));
    glm::dvec3 xyz(0.4124 * l.r + 0.3576 * l.g + 0.1805 * l.b, 0.2126 * l.r + 0.7152 * l.g + 0.0722 * l.b,
                   0.0193 * l.r + 0.1192 * l.g + 0.9505 * l.b);
    xyz /= glm::dvec3(0.95047, 1.0, 1.08883);
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(xyz.y) - 16, 500 * (f(xyz.x) - f(xyz.y)), 200 * (f(xyz.y) - f(xyz.z))};
}

inline double Difference(glm::dvec3 a, glm::dvec3 b) { return glm::length(Lab(a) - Lab(b)); }

// The everyday name of the colour nearest to an sRGB colour, for naming segments after their colours.
inline std::string Name(glm::dvec3 rgb) {
    static const std::array<std::pair<const char*, glm::dvec3>, 18> kNamed{{
        {"Red", {0.85, 0.15, 0.2}},    {"Pink", {0.96, 0.6, 0.7}},    {"Orange", {0.96, 0.55, 0.1}},
        {"Yellow", {1.0, 0.8, 0.3}},   {"Cream", {1.0, 0.93, 0.75}},  {"Brown", {0.55, 0.35, 0.2}},
        {"Tan", {0.8, 0.6, 0.4}},      {"Green", {0.35, 0.7, 0.3}},   {"DarkGreen", {0.2, 0.4, 0.2}},
        {"Blue", {0.25, 0.55, 0.85}},  {"SkyBlue", {0.6, 0.8, 0.95}}, {"Navy", {0.15, 0.2, 0.4}},
        {"Purple", {0.6, 0.35, 0.7}},  {"White", {0.97, 0.97, 0.97}}, {"Grey", {0.6, 0.65, 0.7}},
        {"DarkGrey", {0.3, 0.33, 0.36}}, {"Black", {0.1, 0.1, 0.12}}, {"Gold", {0.85, 0.65, 0.2}},
    }};
    const std::pair<const char*, glm::dvec3>* best = &kNamed[0];
    for (const auto& named : kNamed) {
        if (Difference(rgb, named.second) < Difference(rgb, best->second)) best = &named;
    }
    return best->first;
}

}  // namespace levelgen::colours
