/*
 * Measures, tests and thins closed outlines whose last point joins back to the first. Simplify
 * picks two anchor points and passes the chains between them to KeepChain, which marks the points
 * worth keeping in one shared vector. The result is therefore a subset of the loop's points in
 * their old order.
 */
#include "Loop.h"

#include <cmath>
#include <utility>

namespace levelgen {
namespace {

double DistanceToLine(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b) {
    glm::dvec2 ab = b - a;
    double length = glm::length(ab);
    if (length == 0) return glm::length(p - a);
    return std::abs(ab.x * (p.y - a.y) - ab.y * (p.x - a.x)) / length;
}

// Marks the points of loop[from..to] (indices modulo its size) that the simplified chain keeps.
void KeepChain(const Loop& loop, size_t from, size_t to, double tolerance, std::vector<bool>& keep) {
    const size_t n = loop.size();
    // A stack of chains stands in for recursion. An end equal to n means point 0, reached by going
    // round.
    std::vector<std::pair<size_t, size_t>> pending{{from, to}};
    while (!pending.empty()) {
        auto [a, b] = pending.back();
        pending.pop_back();
        // With n = 8, a = 5 and b = 8 the span is 3, so points 6 and 7 are measured.
        size_t span = (b + n - a) % n;
        double farthest = -1;
        size_t at = a;
        for (size_t k = 1; k < span; ++k) {
            size_t i = (a + k) % n;
            double d = DistanceToLine(loop[i], loop[a], loop[b % n]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        // A chain without inner points leaves farthest at -1 and ends here.
        if (farthest <= tolerance) continue;
        keep[at] = true;
        pending.push_back({a, at});
        pending.push_back({at, b});
    }
}

}  // namespace

double SignedArea2(const Loop& loop) {
    double sum = 0;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
        sum += loop[j].x * loop[i].y - loop[i].x * loop[j].y;
    return sum;
}

bool Contains(const Loop& loop, glm::dvec2 p) {
    bool inside = false;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        glm::dvec2 a = loop[j], b = loop[i];
        // Ends at one height are skipped, so the division is never by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    return inside;
}

Loop Simplify(const Loop& loop, double tolerance) {
    if (loop.size() < 4) return loop;
    // Split at the point farthest from the first: both halves are then open chains.
    size_t far = 0;
    for (size_t i = 1; i < loop.size(); ++i) {
        if (glm::length(loop[i] - loop[0]) > glm::length(loop[far] - loop[0])) far = i;
    }
    std::vector<bool> keep(loop.size(), false);
    keep[0] = keep[far] = true;
    KeepChain(loop, 0, far, tolerance, keep);
    KeepChain(loop, far, loop.size(), tolerance, keep);
    Loop simplified;
    for (size_t i = 0; i < loop.size(); ++i) {
        if (keep[i]) simplified.push_back(loop[i]);
    }
    return simplified;
}

}  // namespace levelgen
