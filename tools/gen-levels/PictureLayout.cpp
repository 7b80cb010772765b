/*
 * Samples each segment's region once on a lattice, then carves the final regions out of those
 * samples. Distances are negative inside, so Max intersects two regions and adding to a distance
 * shrinks its region.
 */
#include "PictureLayout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Board.h"

namespace levelgen {
namespace {

// A strict order: of two different segments exactly one lies over the other, so only one of them
// is cut.
bool Over(const Picture& picture, size_t upper, size_t lower) {
    int a = picture.Segments[upper].Depth, b = picture.Segments[lower].Depth;
    return a > b || (a == b && upper > lower);
}

}  // namespace

PictureLayout::PictureLayout(const Picture& picture) {
    // The lattice is exact only near each shape's edge, which must take in the gap's edges too.
    if (picture.Gap < 0 || picture.Gap > DistanceGrid::kExactWithin)
        throw std::invalid_argument(picture.Name + ": a gap of " + std::to_string(picture.Gap) +
                                    " is out of range");
    std::vector<DistanceGrid> own;
    for (const Segment& segment : picture.Segments)
        own.emplace_back([&](glm::dvec2 p) { return segment.Region({p.x, p.y}); });
    const DistanceGrid board([](glm::dvec2 p) {
        return std::max(std::abs(p.x) - Board::HalfWidth, std::abs(p.y) - Board::HalfDepth);
    });
    const double half = picture.Gap / 2;
    for (size_t i = 0; i < own.size(); ++i) {
        // With a gap of 0.07, a point 0.02 inside the edge goes from -0.02 to 0.015 and falls
        // outside.
        DistanceGrid region = board.Max(own[i].Map([half](double d) { return d + half; }));
        for (size_t j = 0; j < own.size(); ++j) {
            // The cut uses the upper segment's whole region, even where that one is itself cut.
            if (Over(picture, j, i)) region = region.Max(own[j].Map([half](double d) { return half - d; }));
        }
        _segments.push_back(std::move(region));
    }
}

}  // namespace levelgen
