#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Loop.h"

namespace levelgen {

// A signed distance (negative inside) sampled on a square lattice over the board and a little past its
// edges, and the outlines where it crosses a level. Values are exact within kExactWithin of the edge;
// farther out they keep their sign and stay at least that far. The distance must not grow faster than
// the distance to the edge (as exact distances, their unions, intersections and offsets do).
class DistanceGrid {
public:
    static constexpr double kSpacing = 0.02;
    static constexpr double kExactWithin = 0.25;

    // Over the board and four lattice steps past its edges.
    explicit DistanceGrid(const std::function<double(glm::dvec2)>& distance);
    // Over x from -halfSize.x to halfSize.x and z from -halfSize.y to halfSize.y, at least.
    DistanceGrid(const std::function<double(glm::dvec2)>& distance, glm::dvec2 halfSize);

    int Width() const { return _width; }
    int Depth() const { return _depth; }
    glm::dvec2 Point(int i, int j) const { return _origin + kSpacing * glm::dvec2(i, j); }
    double At(int i, int j) const { return _values[Index(i, j)]; }
    // The lattice point nearest to a board point, clamped to the lattice.
    glm::ivec2 Nearest(glm::dvec2 p) const;
    // The same lattice with each value the larger of this one's and `other`'s.
    DistanceGrid Max(const DistanceGrid& other) const;
    DistanceGrid Map(const std::function<double(double)>& f) const;

    // Closed loops where the distance crosses `level`, the side below it on their left (marching squares,
    // saddles decided by the cell's mean, so that outlines of different levels never cross).
    std::vector<Loop> Contours(double level) const;

private:
    class Crossings;
    static constexpr size_t kNoEdge = SIZE_MAX;

    std::vector<size_t> Links(const Crossings& crossings, double level) const;
    size_t Index(int i, int j) const { return static_cast<size_t>(j) * _width + i; }

    int _width = 0, _depth = 0;
    glm::dvec2 _origin{0};
    std::vector<double> _values;
};

}  // namespace levelgen
