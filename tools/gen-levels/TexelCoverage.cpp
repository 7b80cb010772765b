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
    const glm::dvec2 corners[] = {a, b, c};
    for (int y = y0; y <= y1; ++y) {
        // Only texels near where the row's centre line crosses the triangle need the exact test.
        double row = (y + 0.5) / size, left = 2, right = -1;
        for (int k = 0; k < 3; ++k) {
            glm::dvec2 p = corners[k], q = corners[(k + 1) % 3];
            if ((p.y - row) * (q.y - row) > 0) continue;
            double x = p.y == q.y ? std::min(p.x, q.x) : p.x + (row - p.y) / (q.y - p.y) * (q.x - p.x);
            double far = p.y == q.y ? std::max(p.x, q.x) : x;
            left = std::min(left, x);
            right = std::max(right, far);
        }
        if (left > right) continue;
        int from = std::max(x0, static_cast<int>(std::floor(left * size - 0.5)) - 1);
        int to = std::min(x1, static_cast<int>(std::ceil(right * size - 0.5)) + 1);
        for (int x = from; x <= to; ++x) {
            glm::dvec2 p((x + 0.5) / size, row);
            if (Inside(a, b, p) && Inside(b, c, p) && Inside(c, a, p)) covered[y * size + x] = true;
        }
    }
}

}  // namespace

std::vector<bool> CoveredTexels(const tb::Mesh& mesh, int size) {
    std::vector<bool> covered(static_cast<size_t>(size) * size, false);
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
        Rasterise(mesh.UVs[mesh.Indices[i]], mesh.UVs[mesh.Indices[i + 1]], mesh.UVs[mesh.Indices[i + 2]],
                  size, covered);
    }
    return covered;
}

double TexelCoverage(const tb::Mesh& mesh, int size) {
    std::vector<bool> covered = CoveredTexels(mesh, size);
    return 100.0 * static_cast<double>(std::ranges::count(covered, true)) /
           static_cast<double>(covered.size());
}

}  // namespace levelgen
