/*
 * Works out where the rolling ball's centre can be over a segment, and from that how much of the
 * texture it can paint and where it should start. Both public functions mark lattice points and
 * run a distance transform over them: one measures outwards from the ball's places, the other
 * inwards from the outside of the segment.
 */
#include "BallReach.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Board.h"
#include "DistanceTransform.h"
#include "TexelCoverage.h"

namespace levelgen {
namespace {

// The lattice points where the ball's centre can be while over the segment.
std::vector<bool> BallPlaces(const DistanceGrid& region) {
    std::vector<bool> places(static_cast<size_t>(region.Width()) * region.Depth());
    for (int j = 0; j < region.Depth(); ++j) {
        for (int i = 0; i < region.Width(); ++i)
            places[static_cast<size_t>(j) * region.Width() + i] =
                region.At(i, j) < 0 && Board::BallCanReach(region.Point(i, j));
    }
    return places;
}

}  // namespace

// The bevel must not exceed Board::StrokeRadius, or the square root for the reach has no real
// value.
double ReachableCoverage(const ReliefMesh& relief, const DistanceGrid& region, double bevel) {
    const int size = ReliefMesh::kTextureSize;
    // Squared distances in lattice steps, not board units. If the ball has no place at all they
    // stay huge, and the result is 0.
    std::vector<double> squared = SquaredDistanceToMarked(BallPlaces(region), region.Width(), region.Depth());
    // A texel's board point is up to half a lattice diagonal from the lattice point that stands for it.
    const double reach = std::sqrt(Board::StrokeRadius * Board::StrokeRadius - bevel * bevel) -
                         DistanceGrid::kSpacing * std::sqrt(0.5);
    std::vector<bool> covered = CoveredTexels(relief.Mesh(), size);
    size_t reachable = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!covered[static_cast<size_t>(y) * size + x]) continue;
            glm::dvec2 p = relief.BoardPoint({(x + 0.5) / size, (y + 0.5) / size});
            glm::ivec2 cell = region.Nearest(p);
            // The root times kSpacing gives board units. With no bevel the reach is 0.6667 -
            // 0.0141, about 0.6525, so a point 32 steps away (0.64) counts and one 33 steps away
            // (0.66) does not.
            double distance = std::sqrt(squared[static_cast<size_t>(cell.y) * region.Width() + cell.x]) *
                              DistanceGrid::kSpacing;
            if (distance <= reach) ++reachable;
        }
    }
    // The share is of the whole square texture, so texels outside the island lower it.
    return 100.0 * static_cast<double>(reachable) / (static_cast<double>(size) * size);
}

glm::dvec2 SpawnPoint(const DistanceGrid& region) {
    std::vector<bool> outside(static_cast<size_t>(region.Width()) * region.Depth());
    for (int j = 0; j < region.Depth(); ++j) {
        for (int i = 0; i < region.Width(); ++i)
            outside[static_cast<size_t>(j) * region.Width() + i] = region.At(i, j) >= 0;
    }
    // Squared steps to the nearest point on or outside the outline, so larger means deeper inside.
    std::vector<double> depth = SquaredDistanceToMarked(outside, region.Width(), region.Depth());
    std::vector<bool> places = BallPlaces(region);
    // Of the deepest places, the one nearest the middle of them all.
    glm::dvec2 middle(0);
    double count = 0;
    for (size_t k = 0; k < places.size(); ++k) {
        if (!places[k]) continue;
        middle += region.Point(static_cast<int>(k % region.Width()), static_cast<int>(k / region.Width()));
        ++count;
    }
    // With no places the divisor becomes 1 instead of 0, and the throw below ends the search. The
    // middle may itself lie off the segment, as it only ranks equals.
    middle /= std::max(count, 1.0);
    size_t best = SIZE_MAX;
    auto nearer = [&](size_t a, size_t b) {
        auto at = [&](size_t k) {
            return region.Point(static_cast<int>(k % region.Width()), static_cast<int>(k / region.Width()));
        };
        return glm::length(at(a) - middle) < glm::length(at(b) - middle);
    };
    for (size_t k = 0; k < places.size(); ++k) {
        // Depths are sums of squared whole steps, so equal depths compare exactly equal. A full
        // tie keeps the lower index, which makes the choice repeatable.
        if (places[k] &&
            (best == SIZE_MAX || depth[k] > depth[best] || (depth[k] == depth[best] && nearer(k, best))))
            best = k;
    }
    if (best == SIZE_MAX) throw std::runtime_error("the ball cannot reach the segment");
    return region.Point(static_cast<int>(best % region.Width()), static_cast<int>(best / region.Width()));
}

}  // namespace levelgen
