#include "Board.h"
#include "Palette.h"
#include "Pictures.h"
#include "Shapes.h"

namespace levelgen {
namespace {

using gensprites::Polygon;
constexpr double w = Board::HalfWidth, d = Board::HalfDepth;
constexpr double kHeight = 0.125;

// Sharp slabs that meet edge to edge.
Picture Plain(const char* name, std::vector<Segment> segments) {
    return {.Name = name, .Segments = std::move(segments), .Gap = 0, .Bevel = 0};
}

// One slab over the whole board. It has no spawn point: the ball starts over its centre.
Picture OneSlab() {
    return Plain("slab", {{"Slab", Polygon({{-w, -d}, {w, -d}, {w, d}, {-w, d}}), palette::Meadow, kHeight, 0,
                           false}});
}

// The board cut along its diagonal: each half covers about half of its texture.
Picture Halves() {
    return Plain("halves", {{"Front", Polygon({{-w, -d}, {w, -d}, {-w, d}}), palette::Coral, kHeight},
                            {"Back", Polygon({{w, -d}, {w, d}, {-w, d}}), palette::Sky, kHeight}});
}

// Three bands across the board with slanted borders, painted from the front.
Picture Bands() {
    return Plain("bands",
                 {{"Near", Polygon({{-w, -d}, {w, -d}, {w, -1}, {-w, -2}}), palette::Meadow, kHeight},
                  {"Middle", Polygon({{-w, -2}, {w, -1}, {w, 1}, {-w, 2}}), palette::Coral, kHeight},
                  {"Far", Polygon({{-w, 2}, {w, 1}, {w, d}, {-w, d}}), palette::Sky, kHeight}});
}

}  // namespace

std::vector<Picture> TestPictures() { return {OneSlab(), Halves(), Bands()}; }

}  // namespace levelgen
