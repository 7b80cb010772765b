/*
 * Turns a mask of marked pixels into a grid of signed distances, negative inside, and offers it as
 * a shape function. The constructor does the heavy work once: it crops the mask, runs one distance
 * transform towards the marked pixels and one towards the unmarked, and joins both into one field.
 * Shape only wraps that field, and Field::At answers each query from it.
 */
#include "RasterRegion.h"

#include <algorithm>
#include <cmath>

#include "DistanceGrid.h"
#include "DistanceTransform.h"

namespace levelgen {

RasterRegion::RasterRegion(const std::vector<bool>& marked, int width, int height, glm::dvec2 corner,
                           double pixel) {
    // Only the marked pixels' bounding box and a margin as wide as the exact band of the board's lattice
    // are kept: farther out the distance only has to grow.
    glm::ivec2 low(width, height), high(-1);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            if (marked[static_cast<size_t>(j) * width + i]) low = glm::min(low, {i, j}), high = glm::max(high, {i, j});
        }
    }
    if (high.x < 0) low = high = {0, 0};
    const int margin = static_cast<int>(std::ceil(2 * DistanceGrid::kExactWithin / pixel));
    low = glm::max(low - margin, glm::ivec2(0));
    high = glm::min(high + margin, glm::ivec2(width - 1, height - 1));
    const int w = high.x - low.x + 1, h = high.y - low.y + 1;
    std::vector<bool> inside(static_cast<size_t>(w) * h), outside(inside.size());
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const size_t k = static_cast<size_t>(j) * w + i;
            inside[k] = marked[static_cast<size_t>(j + low.y) * width + i + low.x];
            outside[k] = !inside[k];
        }
    }
    // Board y falls as rows go down, so cropping 3 columns and 2 rows at a pixel of 0.5 moves the
    // corner by (1.5, -1).
    auto field = std::make_shared<Field>(
        Field{w, h, corner + glm::dvec2(low.x, -low.y) * pixel, pixel, std::vector<float>(inside.size())});
    const std::vector<double> toMarked = SquaredDistanceToMarked(inside, w, h);
    const std::vector<double> toUnmarked = SquaredDistanceToMarked(outside, w, h);
    for (size_t k = 0; k < inside.size(); ++k) {
        // Side by side across the edge, both pixels are 1 from the other kind, giving -0.5 and
        // 0.5, so zero lies midway.
        const double d = inside[k] ? -(std::sqrt(toUnmarked[k]) - 0.5) : std::sqrt(toMarked[k]) - 0.5;
        field->Distance[k] = static_cast<float>(d * pixel);
    }
    _field = std::move(field);
}

double RasterRegion::Field::At(glm::dvec2 board) const {
    // Pixel coordinates with pixel centres on whole numbers, clamped to the pixels.
    const glm::dvec2 p((board.x - Corner.x) / Pixel - 0.5, (Corner.y - board.y) / Pixel - 0.5);
    const glm::dvec2 inside = glm::clamp(p, glm::dvec2(0), glm::dvec2(Width - 1, Height - 1));
    // With Width 10 and inside.x at 9, i is 8 and u is 1, so i + 1 stays on the last column.
    const int i = std::min(static_cast<int>(inside.x), Width - 2), j = std::min(static_cast<int>(inside.y), Height - 2);
    const double u = inside.x - i, v = inside.y - j;
    auto at = [&](int x, int y) { return static_cast<double>(Distance[static_cast<size_t>(y) * Width + x]); };
    const double d = (1 - v) * ((1 - u) * at(i, j) + u * at(i + 1, j)) + v * ((1 - u) * at(i, j + 1) + u * at(i + 1, j + 1));
    return d + glm::length(p - inside) * Pixel;
}

gensprites::Shape RasterRegion::Shape() const {
    // The closure shares ownership of the field, so a shape outlives its RasterRegion.
    return gensprites::Shape([field = _field](gensprites::Vec2 p) { return field->At({p.X, p.Y}); });
}

}  // namespace levelgen
