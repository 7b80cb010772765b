#pragma once

#include <vector>

#include "DistanceGrid.h"
#include "Picture.h"

namespace levelgen {

// Where each segment of a picture lies on the board: its own region shrunk by half the gap, less the
// regions of the segments over it grown by half the gap, within the board's edges. Neighbours thus keep
// the gap between them and never overlap.
class PictureLayout {
public:
    explicit PictureLayout(const Picture& picture);

    // The distance to segment `index`'s outline, sampled on the board's lattice.
    const DistanceGrid& Region(size_t index) const { return _segments.at(index); }

private:
    std::vector<DistanceGrid> _segments;
};

}  // namespace levelgen
