#include "Triangulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <numbers>
#include <numeric>
#include <stdexcept>

namespace levelgen {
namespace {

double Cross(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// A corner of the polygon being cut: a number into the caller's points.
struct Corner {
    uint32_t Index;
    glm::dvec2 P;
};

bool InTriangle(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c, glm::dvec2 p) {
    if (p == a || p == b || p == c) return false;
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Where a ray from `m` towards +x first meets the polygon: the corner there that `m` can see.
size_t BridgeEnd(const std::vector<Corner>& polygon, glm::dvec2 m) {
    double nearest = std::numeric_limits<double>::infinity();
    size_t end = SIZE_MAX;
    glm::dvec2 hit{0};
    for (size_t i = 0; i < polygon.size(); ++i) {
        glm::dvec2 a = polygon[i].P, b = polygon[(i + 1) % polygon.size()].P;
        if ((a.y > m.y) == (b.y > m.y)) continue;
        double x = a.x + (m.y - a.y) / (b.y - a.y) * (b.x - a.x);
        if (x < m.x || x >= nearest) continue;
        nearest = x;
        hit = {x, m.y};
        end = a.x > b.x ? i : (i + 1) % polygon.size();
    }
    if (end == SIZE_MAX) throw std::runtime_error("a hole lies outside its outline");
    // A reflex corner inside the triangle (m, hit, end) would hide the end: take the one nearest the ray.
    glm::dvec2 p = polygon[end].P;
    double best = -2;
    size_t chosen = end;
    for (size_t i = 0; i < polygon.size(); ++i) {
        glm::dvec2 r = polygon[i].P;
        glm::dvec2 before = polygon[(i + polygon.size() - 1) % polygon.size()].P;
        glm::dvec2 after = polygon[(i + 1) % polygon.size()].P;
        bool reflex = Cross(before, r, after) < 0;
        bool within = hit.y < p.y ? InTriangle(m, hit, p, r) : InTriangle(m, p, hit, r);
        if (i == end || !reflex || !within) continue;
        double cosine = (r.x - m.x) / glm::length(r - m);
        if (cosine > best) {
            best = cosine;
            chosen = i;
        }
    }
    return best > -2 ? chosen : end;
}

// Whether `m` lies in the polygon's inside corner at position k (counter-clockwise from the edge out of
// it to the edge into it).
bool InCorner(const std::vector<Corner>& polygon, size_t k, glm::dvec2 m) {
    const size_t n = polygon.size();
    glm::dvec2 p = polygon[k].P;
    auto angle = [p](glm::dvec2 q) { return std::atan2(q.y - p.y, q.x - p.x); };
    auto turn = [](double from, double to) {
        double t = std::fmod(to - from, 2 * std::numbers::pi);
        return t < 0 ? t + 2 * std::numbers::pi : t;
    };
    double out = angle(polygon[(k + 1) % n].P), in = angle(polygon[(k + n - 1) % n].P);
    double wide = turn(out, in);
    return turn(out, angle(m)) < (wide == 0 ? 2 * std::numbers::pi : wide);
}

// A corner that bridges have visited stands in the polygon more than once: the bridge leaves from the
// copy whose inside corner faces the hole.
size_t FacingCopy(const std::vector<Corner>& polygon, size_t end, glm::dvec2 m) {
    for (size_t k = 0; k < polygon.size(); ++k) {
        if (polygon[k].P == polygon[end].P && InCorner(polygon, k, m)) return k;
    }
    return end;
}

void Bridge(std::vector<Corner>& polygon, const std::vector<Corner>& hole) {
    size_t m = 0;
    for (size_t i = 1; i < hole.size(); ++i) {
        if (hole[i].P.x > hole[m].P.x) m = i;
    }
    size_t end = FacingCopy(polygon, BridgeEnd(polygon, hole[m].P), hole[m].P);
    std::vector<Corner> joined(polygon.begin(), polygon.begin() + static_cast<long>(end) + 1);
    for (size_t k = 0; k <= hole.size(); ++k) joined.push_back(hole[(m + k) % hole.size()]);
    joined.push_back(polygon[end]);
    joined.insert(joined.end(), polygon.begin() + static_cast<long>(end) + 1, polygon.end());
    polygon = std::move(joined);
}

bool IsEar(const std::list<Corner>& ring, std::list<Corner>::const_iterator at) {
    auto before = at == ring.begin() ? std::prev(ring.end()) : std::prev(at);
    auto after = std::next(at) == ring.end() ? ring.begin() : std::next(at);
    glm::dvec2 a = before->P, b = at->P, c = after->P;
    if (Cross(a, b, c) <= 0) return false;
    for (const Corner& corner : ring) {
        if (InTriangle(a, b, c, corner.P)) return false;
    }
    return true;
}

// The outline with every hole bridged in, the holes whose rightmost corners lie farthest right first,
// so that no bridge crosses a hole still to come.
std::vector<Corner> Bridged(const Loop& outer, const std::vector<const Loop*>& holes) {
    std::vector<Corner> polygon;
    uint32_t index = 0;
    for (glm::dvec2 p : outer) polygon.push_back({index++, p});
    std::vector<std::vector<Corner>> rings;
    for (const Loop* hole : holes) {
        rings.emplace_back();
        for (glm::dvec2 p : *hole) rings.back().push_back({index++, p});
    }
    auto rightmost = [](const std::vector<Corner>& ring) {
        return std::max_element(ring.begin(), ring.end(), [](auto& a, auto& b) { return a.P.x < b.P.x; })
            ->P.x;
    };
    std::stable_sort(rings.begin(), rings.end(),
                     [&](auto& a, auto& b) { return rightmost(a) > rightmost(b); });
    for (const auto& ring : rings) Bridge(polygon, ring);
    return polygon;
}

}  // namespace

std::vector<uint32_t> Triangulate(const Loop& outer, const std::vector<const Loop*>& holes) {
    std::vector<Corner> polygon = Bridged(outer, holes);
    std::list<Corner> ring(polygon.begin(), polygon.end());
    std::vector<uint32_t> triangles;
    auto at = ring.begin();
    size_t misses = 0;
    while (ring.size() > 3) {
        if (misses > 2 * ring.size())
            throw std::runtime_error("an outline folds over itself and cannot be cut into triangles");
        auto before = at == ring.begin() ? std::prev(ring.end()) : std::prev(at);
        auto after = std::next(at) == ring.end() ? ring.begin() : std::next(at);
        // Once a whole round has found no ear, corners on a straight line go without a triangle.
        bool flat = misses >= ring.size() && Cross(before->P, at->P, after->P) == 0;
        if (!flat && !IsEar(ring, at)) {
            at = after;
            ++misses;
            continue;
        }
        if (!flat) triangles.insert(triangles.end(), {before->Index, at->Index, after->Index});
        ring.erase(at);
        at = after;
        misses = 0;
    }
    if (Cross(ring.begin()->P, std::next(ring.begin())->P, std::prev(ring.end())->P) > 0) {
        for (const Corner& corner : ring) triangles.push_back(corner.Index);
    }
    return triangles;
}

}  // namespace levelgen
