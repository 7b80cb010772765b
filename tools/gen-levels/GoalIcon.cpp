#include "GoalIcon.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "Pictures.h"
#include "engine/render/PngFile.h"

namespace levelgen {
namespace {

constexpr int kSamples = 4;  // per axis and pixel
constexpr double kPadding = 8;
constexpr double kLineWidth = 0.06;  // world units
constexpr glm::dvec4 kInk{0.33, 0.26, 0.42, 1};

double Cross(glm::dvec2 a, glm::dvec2 b, glm::dvec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

double DistanceToSegment(glm::dvec2 a, glm::dvec2 b, glm::dvec2 p) {
    glm::dvec2 ab = b - a;
    double t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0, 1.0);
    return glm::length(p - (a + t * ab));
}

// The colour at a board point: the slab's, its outline's, or none outside every slab.
std::optional<glm::dvec4> ColorAt(const Picture& picture, glm::dvec2 p) {
    for (const Slab& slab : picture.Slabs) {
        const auto& o = slab.Outline;
        bool inside = true, onLine = false;
        double sign = 0;
        for (size_t i = 0; i < o.size() && inside; ++i) {
            glm::dvec2 a = o[i], b = o[(i + 1) % o.size()];
            double side = Cross(a, b, p);
            if (side != 0 && sign != 0 && (side > 0) != (sign > 0)) inside = false;
            if (side != 0) sign = side;
            onLine = onLine || DistanceToSegment(a, b, p) < kLineWidth / 2;
        }
        if (inside) return onLine ? kInk : slab.Color;
    }
    return std::nullopt;
}

// Straight alpha: the colour is the mean of the covered samples, so edges never darken when scaled.
void Shade(const Picture& picture, int x, int y, double scale, uint8_t* out) {
    glm::dvec4 sum(0);
    int covered = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            glm::dvec2 pixel(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
            glm::dvec2 board((pixel.x - GoalIcon::kSize / 2.0) / scale,
                             (GoalIcon::kSize / 2.0 - pixel.y) / scale);
            if (auto color = ColorAt(picture, board)) {
                sum += *color;
                ++covered;
            }
        }
    }
    glm::dvec3 rgb = covered ? glm::dvec3(sum) / static_cast<double>(covered) : glm::dvec3(1);
    double alpha = static_cast<double>(covered) / (kSamples * kSamples);
    for (int i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>(std::lround(rgb[i] * 255));
    out[3] = static_cast<uint8_t>(std::lround(alpha * 255));
}

}  // namespace

void GoalIcon::Write(const std::filesystem::path& file, const Picture& picture) {
    const double scale = (kSize - 2 * kPadding) / (2 * std::max(kHalfWidth, kHalfDepth));
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x)
            Shade(picture, x, y, scale, &rgba[(static_cast<size_t>(y) * kSize + x) * 4]);
    }
    tb::render::WritePng(file, kSize, kSize, rgba);
}

}  // namespace levelgen
