#include "Pictures.h"

namespace levelgen {
namespace {

constexpr double w = kHalfWidth, d = kHalfDepth;

// Soft colours, authored in sRGB.
constexpr glm::dvec4 kMeadow{0.46, 0.80, 0.60, 1};
constexpr glm::dvec4 kCoral{0.98, 0.60, 0.50, 1};
constexpr glm::dvec4 kSky{0.50, 0.70, 0.96, 1};

// One slab over the whole board. It has no spawn point: the ball starts over its centre.
Picture OneSlab() {
    return {"slab", {{"Slab", {{-w, -d}, {w, -d}, {w, d}, {-w, d}}, 0.125, kMeadow, false}}};
}

// The board cut along its diagonal: each half covers about half of its texture.
Picture Halves() {
    return {"halves",
            {{"Front", {{-w, -d}, {w, -d}, {-w, d}}, 0.125, kCoral},
             {"Back", {{w, -d}, {w, d}, {-w, d}}, 0.125, kSky}}};
}

// Three bands across the board with slanted borders, painted from the front.
Picture Bands() {
    return {"bands",
            {{"Near", {{-w, -d}, {w, -d}, {w, -1}, {-w, -2}}, 0.125, kMeadow},
             {"Middle", {{-w, -2}, {w, -1}, {w, 1}, {-w, 2}}, 0.125, kCoral},
             {"Far", {{-w, 2}, {w, 1}, {w, d}, {-w, d}}, 0.125, kSky}}};
}

}  // namespace

std::vector<Picture> Pictures() { return {OneSlab(), Halves(), Bands()}; }

}  // namespace levelgen
