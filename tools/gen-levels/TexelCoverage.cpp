#include "TexelCoverage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace levelgen {
namespace {

double Edge(glm::dvec2 a, glm::dvec2 b, glm::dvec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// A texel centre exactly on an edge belongs to the triangle only when that is one of its left edges
// (going down, the triangle counter-clockwise) or its top edge (level, going left): the rule the GPU
// fills by, so that of two triangles sharing an edge exactly one takes the texel.
bool Inside(glm::dvec2 a, glm::dvec2 b, glm::dvec2 p) {
    double e = Edge(a, b, p);
    if (e != 0) return e > 0;
    return b.y < a.y || (b.y == a.y && b.x < a.x);
}

void Rasterise(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c, int size, std::vector<bool>& covered) {
    double area = Edge(a, b, c);
    if (area == 0) return;
    if (area < 0) std::swap(b, c);  // counter-clockwise
    auto span = [size](double lo, double hi) {
        return std::pair{std::max(0, static_cast<int>(std::floor(lo * size - 0.5))),
                         std::min(size - 1, static_cast<int>(std::ceil(hi * size - 0.5)))};
    };
    auto [x0, x1] = span(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}));
    auto [y0, y1] = span(std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            glm::dvec2 p((x + 0.5) / size, (y + 0.5) / size);
            if (Inside(a, b, p) && Inside(b, c, p) && Inside(c, a, p)) covered[y * size + x] = true;
        }
    }
}

}  // namespace

double TexelCoverage(const tb::Mesh& mesh, int size) {
    std::vector<bool> covered(static_cast<size_t>(size) * size, false);
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
        Rasterise(mesh.UVs[mesh.Indices[i]], mesh.UVs[mesh.Indices[i + 1]], mesh.UVs[mesh.Indices[i + 2]],
                  size, covered);
    }
    return 100.0 * static_cast<double>(std::ranges::count(covered, true)) /
           static_cast<double>(covered.size());
}

}  // namespace levelgen
