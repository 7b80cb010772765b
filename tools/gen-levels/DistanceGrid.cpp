#include "DistanceGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "Board.h"

namespace levelgen {
namespace {

constexpr int kMarginCells = 4;
constexpr int kBlock = 8;

}  // namespace

// Crossing points of one level, one per lattice edge: edge 2k runs from point k to its right neighbour,
// edge 2k + 1 to the neighbour above.
class DistanceGrid::Crossings {
public:
    Crossings(const DistanceGrid& grid, double level) : _grid(grid), _level(level) {}

    bool Inside(int i, int j) const { return _grid.At(i, j) < _level; }
    size_t Edge(int i, int j, bool up) const { return 2 * (static_cast<size_t>(j) * _grid.Width() + i) + up; }
    glm::dvec2 PointOn(size_t edge) const {
        size_t k = edge / 2;
        int i = static_cast<int>(k % _grid.Width()), j = static_cast<int>(k / _grid.Width());
        int i2 = i + (edge % 2 == 0), j2 = j + (edge % 2 == 1);
        double a = _grid.At(i, j), b = _grid.At(i2, j2);
        double t = std::clamp((_level - a) / (b - a), 0.0, 1.0);
        return _grid.Point(i, j) + t * (_grid.Point(i2, j2) - _grid.Point(i, j));
    }

private:
    const DistanceGrid& _grid;
    double _level;
};

DistanceGrid::DistanceGrid(const std::function<double(glm::dvec2)>& distance)
    : DistanceGrid(distance, glm::dvec2(Board::HalfWidth, Board::HalfDepth) + kMarginCells * kSpacing) {}

DistanceGrid::DistanceGrid(const std::function<double(glm::dvec2)>& distance, glm::dvec2 halfSize)
    : _width(2 * static_cast<int>(std::ceil(halfSize.x / kSpacing - 1e-9)) + 1),
      _depth(2 * static_cast<int>(std::ceil(halfSize.y / kSpacing - 1e-9)) + 1),
      _origin(-kSpacing * glm::dvec2(_width / 2, _depth / 2)) {
    // Far from the edge the exact value is not needed, only its sign and that it is far: a block of the
    // lattice whose middle lies farther from the edge than the block reaches (with room to spare, as some
    // distances are close estimates) takes the middle's value.
    _values.resize(static_cast<size_t>(_width) * _depth);
    for (int j0 = 0; j0 < _depth; j0 += kBlock) {
        for (int i0 = 0; i0 < _width; i0 += kBlock) {
            int i1 = std::min(i0 + kBlock, _width), j1 = std::min(j0 + kBlock, _depth);
            glm::dvec2 middle = (Point(i0, j0) + Point(i1 - 1, j1 - 1)) / 2.0;
            double reach = glm::length(Point(i1 - 1, j1 - 1) - middle);
            double far = distance(middle);
            bool exact = std::abs(far) <= 1.5 * reach + kExactWithin;
            for (int j = j0; j < j1; ++j) {
                for (int i = i0; i < i1; ++i) _values[Index(i, j)] = exact ? distance(Point(i, j)) : far;
            }
        }
    }
}

glm::ivec2 DistanceGrid::Nearest(glm::dvec2 p) const {
    glm::dvec2 cell = glm::round((p - _origin) / kSpacing);
    return {std::clamp(static_cast<int>(cell.x), 0, _width - 1),
            std::clamp(static_cast<int>(cell.y), 0, _depth - 1)};
}

DistanceGrid DistanceGrid::Max(const DistanceGrid& other) const {
    DistanceGrid out = *this;
    for (size_t k = 0; k < _values.size(); ++k) out._values[k] = std::max(_values[k], other._values[k]);
    return out;
}

DistanceGrid DistanceGrid::Map(const std::function<double(double)>& f) const {
    DistanceGrid out = *this;
    for (double& value : out._values) value = f(value);
    return out;
}

// For each lattice edge the outline crosses, the edge where it crosses next (the inside on its left).
std::vector<size_t> DistanceGrid::Links(const Crossings& crossings, double level) const {
    std::vector<size_t> next(2 * _values.size(), kNoEdge);
    for (int j = 0; j + 1 < _depth; ++j) {
        for (int i = 0; i + 1 < _width; ++i) {
            // Corners and edges counter-clockwise from the lower left; edge k runs from corner k to k + 1.
            const std::array<bool, 4> in = {crossings.Inside(i, j), crossings.Inside(i + 1, j),
                                            crossings.Inside(i + 1, j + 1), crossings.Inside(i, j + 1)};
            const std::array<size_t, 4> edges = {crossings.Edge(i, j, false), crossings.Edge(i + 1, j, true),
                                                 crossings.Edge(i, j + 1, false), crossings.Edge(i, j, true)};
            std::array<int, 4> crossed{};
            int count = 0;
            for (int k = 0; k < 4; ++k) {
                if (in[k] != in[(k + 1) % 4]) crossed[count++] = k;
            }
            bool middleInside = (At(i, j) + At(i + 1, j) + At(i + 1, j + 1) + At(i, j + 1)) / 4 < level;
            // The outline leaves the cell through the edges that go from inside to outside.
            for (int c = 0; c < count; ++c) {
                if (in[crossed[c]])
                    next[edges[crossed[c]]] = edges[crossed[(c + (middleInside ? 1 : count - 1)) % count]];
            }
        }
    }
    return next;
}

std::vector<Loop> DistanceGrid::Contours(double level) const {
    Crossings crossings(*this, level);
    std::vector<size_t> next = Links(crossings, level);
    std::vector<Loop> loops;
    for (size_t start = 0; start < next.size(); ++start) {
        if (next[start] == kNoEdge) continue;
        Loop loop;
        for (size_t edge = start; next[edge] != kNoEdge;) {
            // A lattice point exactly on the level is where two edges cross: keep it once.
            glm::dvec2 p = crossings.PointOn(edge);
            if (loop.empty() || p != loop.back()) loop.push_back(p);
            edge = std::exchange(next[edge], kNoEdge);
        }
        if (loop.size() > 1 && loop.front() == loop.back()) loop.pop_back();
        loops.push_back(std::move(loop));
    }
    return loops;
}

}  // namespace levelgen
