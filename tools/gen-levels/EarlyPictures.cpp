// The first six levels: a few large segments each, then a few more.
#include "Board.h"
#include "Outlines.h"
#include "Palette.h"
#include "Picture.h"
#include "Shapes.h"

namespace levelgen {

using namespace gensprites;
using namespace outlines;

namespace {
// Shapes meant to fill the board's edge run 0.2 past these half extents, so that their straight
// outer sides fall outside the board and only the upper edge shows.
constexpr double w = Board::HalfWidth, d = Board::HalfDepth;

// Grass along the bottom of the board up to a gently rolling top near y = `top`.
Shape Hill(double top, double amplitude) {
    // The bottom edge runs left to right, so the wave must come back from right to left to close
    // the outline; swapping its two ends would make the outline cross itself.
    return Polygon(
        Joined({{{-w - 0.2, -d - 0.2}, {w + 0.2, -d - 0.2}}, Wave(w + 0.2, -w - 0.2, top, amplitude, 0.9)}));
}
}  // namespace

// A red toadstool on a tuft of grass.
Picture Mushroom() {
    // The dome goes from the left rim to the right and the underside returns. With its control
    // point at 1.7 above rims at 0.7, the underside arches up to 1.2 in the middle, while the dome
    // peaks at 3.4.
    Shape cap = Rounded(Joined({CubicPoints({-2.8, 0.7}, {-2.9, 4.3}, {2.9, 4.3}, {2.8, 0.7}, 24),
                                QuadraticPoints({2.8, 0.7}, {0, 1.7}, {-2.8, 0.7}, 12)}),
                        0.35);
    // Down the left side, then up the right. The stem's top at 1.6 is above the cap's arched
    // underside, so the two overlap and leave no gap.
    Shape stem = Rounded(Joined({QuadraticPoints({-0.75, 1.6}, {-1.35, -0.6}, {-1.0, -2.9}, 10),
                                 QuadraticPoints({1.0, -2.9}, {1.35, -0.6}, {0.75, 1.6}, 10)}),
                         0.3);
    // The name becomes the stem of the level's file names and the segment names become its node
    // names. The bevel and painted percentage are left at Picture's defaults.
    return {.Name = "mushroom",
            .Segments = {{"Grass", Hill(-2.7, 0.25), palette::Meadow, 0.12},
                         {"Stem", stem, palette::Cream, 0.16},
                         {"Cap", cap, palette::Tomato, 0.2}}};
}

// Two scoops on a waffle cone.
Picture IceCream() {
    Shape cone = Rounded({{-1.65, 0.4}, {1.65, 0.4}, {0, -4.2}}, 0.3);
    // The small circles make drips along the lower rim: the middle one reaches -0.8, below the big
    // circle's -0.65.
    Shape scoop = Union(Circle({0, 1.15}, 1.8),
                        Circles({{{-1.25, -0.05}, 0.5}, {{0.05, -0.25}, 0.55}, {{1.3, 0.05}, 0.45}}));
    // The bottom at 1.7 sinks into the lower scoop, which reaches 2.95.
    Shape top = Circle({0, 3.05}, 1.35);
    return {.Name = "icecream",
            .Segments = {{"Cone", cone, palette::Sand, 0.15},
                         {"Strawberry", scoop, palette::Rose, 0.2},
                         {"Mint", top, palette::Mint, 0.22}}};
}

// An apple tree on a hill.
Picture Tree() {
    // The circles overlap, so their union is a single crown without holes.
    Shape crown = Circles({{{0, 1.8}, 2.0},
                           {{-1.55, 1.05}, 1.3},
                           {{1.55, 1.05}, 1.3},
                           {{-0.95, 2.95}, 1.3},
                           {{0.95, 2.95}, 1.3}});
    // The foot narrows from 1.1 to 0.5 either side of the middle. The top at 0.8 ends inside the
    // crown, whose central circle starts at -0.2.
    Shape trunk = Rounded(Joined({QuadraticPoints({-1.1, -3.6}, {-0.45, -3.0}, {-0.5, -1.6}, 4),
                                  {{-0.5, 0.8}, {0.5, 0.8}},
                                  QuadraticPoints({0.5, -1.6}, {0.45, -3.0}, {1.1, -3.6}, 4)}),
                          0.15);
    // Each apple lies wholly inside the crown and clear of the others, so this one segment has
    // five separate pieces.
    Shape apples = Circles({{{-1.3, 1.5}, 0.36},
                            {{0.95, 2.55}, 0.36},
                            {{1.6, 0.75}, 0.36},
                            {{-0.35, 3.35}, 0.36},
                            {{0.15, 1.0}, 0.36}});
    return {.Name = "tree",
            .Segments = {{"Hill", Hill(-3.2, 0.3), palette::Moss, 0.12},
                         {"Trunk", trunk, palette::Wood, 0.16},
                         {"Crown", crown, palette::Leaf, 0.2},
                         {"Apples", apples, palette::Tomato, 0.24, 1}}};
}

// A house with a chimney, a door and a window of four panes.
Picture House() {
    Shape walls = RoundedBox({-2.3, -3.9}, {2.3, 0.7}, 0.15);
    Shape roof = Rounded({{-2.95, 0.45}, {2.95, 0.45}, {0, 3.75}}, 0.25);
    // The base at 1.4 lies below the roof's slope, which is near 2.6 at the chimney's left side
    // and 1.8 at its right, so no wedge of board shows between them.
    Shape chimney = RoundedBox({1.05, 1.4}, {1.75, 3.6}, 0.12);
    // The circle's diameter equals the door's width of 1.2, which makes the arch meet the sides
    // flush.
    Shape door = Union(RoundedBox({-1.7, -3.9}, {-0.5, -1.6}, 0.1), Circle({-1.1, -1.6}, 0.6));
    // Four panes of 0.75 stand 0.3 apart, and the walls show through the gaps as the window's
    // bars.
    Shape window = Union(
        Union(RoundedBox({0.2, -2.45}, {0.95, -1.7}, 0.1), RoundedBox({1.25, -2.45}, {2.0, -1.7}, 0.1)),
        Union(RoundedBox({0.2, -1.4}, {0.95, -0.65}, 0.1), RoundedBox({1.25, -1.4}, {2.0, -0.65}, 0.1)));
    return {.Name = "house",
            .Segments = {{"Walls", walls, palette::Cream, 0.16},
                         {"Roof", roof, palette::Coral, 0.2},
                         {"Door", door, palette::Wood, 0.2, 1},
                         {"Window", window, palette::Sky, 0.12, 1},
                         {"Chimney", chimney, palette::Cocoa, 0.18, -1}}};
}

// A sailing boat on the waves.
Picture Boat() {
    Shape sea = Polygon(
        Joined({{{-w - 0.2, -d - 0.2}, {w + 0.2, -d - 0.2}}, Wave(w + 0.2, -w - 0.2, -2.55, 0.18, 2.5)}));
    // The mast starts at -1.2, below the deck at -0.95, so hull and mast form one connected
    // segment.
    Shape hull = Union(Rounded({{-2.85, -0.95}, {2.85, -0.95}, {1.9, -2.9}, {-1.9, -2.9}}, 0.3),
                       RoundedBox({-0.16, -1.2}, {0.16, 3.85}, 0.1));
    // The straight edge stays 0.24 clear of the mast's side at 0.16; the jib keeps the same
    // distance on the left.
    Shape sail = Rounded(
        Joined({{{0.4, -0.55}, {0.4, 3.65}}, QuadraticPoints({0.4, 3.65}, {2.2, 1.8}, {2.6, -0.55}, 10)}),
        0.18);
    Shape jib = Rounded(Joined({{{-0.4, 3.0}, {-0.4, -0.55}}, {{-2.35, -0.55}}}), 0.18);
    Shape flag = Rounded({{0.25, 3.55}, {0.25, 4.35}, {1.45, 3.95}}, 0.15);
    return {.Name = "boat",
            .Segments = {{"Sea", sea, palette::Sea, 0.12, 1},
                         {"Hull", hull, palette::Wood, 0.18},
                         {"Sail", sail, palette::Snow, 0.2},
                         {"Jib", jib, palette::Sun, 0.2},
                         {"Flag", flag, palette::Tomato, 0.22}}};
}

// A striped fish swimming up through bubbles.
Picture Fish() {
    const Vec2 pivot{0, 0};
    const double tilt = Degrees(20);
    // The parts are laid out along a level fish with its head to the right and then turned about
    // one pivot, which keeps them aligned.
    auto turned = [&](const Shape& s) { return Turned(s, pivot, tilt); };
    Shape body = turned(Ellipse({0.35, 0}, {2.15, 1.35}, 0));
    // The bars are cut by the body's own ellipse to end exactly at its outline, so a change to
    // either ellipse must be made to both.
    Shape stripes =
        turned(Intersect(Ellipse({0.35, 0}, {2.15, 1.35}, 0), Union(RoundedBox({-0.75, -2}, {-0.3, 2}, 0.1),
                                                                    RoundedBox({0.45, -2}, {0.9, 2}, 0.1))));
    // The tail's front at -1.55 is inside the body, which begins at -1.8; the point at -2.55 makes
    // the notch between its tips.
    Shape fins = turned(Union(Rounded({{-1.55, 0}, {-2.95, 1.3}, {-2.55, 0}, {-2.95, -1.3}}, 0.22),
                              Rounded({{-0.9, 1.0}, {0.1, 2.05}, {1.0, 1.1}}, 0.25)));
    Shape eye = turned(Circle({1.55, 0.3}, 0.3));
    Shape bubbles = Circles({{{1.9, 2.6}, 0.42},
                             {{1.2, 3.55}, 0.3},
                             {{2.2, 3.85}, 0.25},
                             {{-1.9, -2.6}, 0.35},
                             {{-1.2, -3.5}, 0.25}});
    return {.Name = "fish",
            .Segments = {{"Body", body, palette::Tangerine, 0.18},
                         {"Fins", fins, palette::Sun, 0.16},
                         {"Stripes", stripes, palette::Snow, 0.2, 1},
                         {"Eye", eye, palette::Ink, 0.22, 2},
                         {"Bubbles", bubbles, palette::Sky, 0.16}}};
}

}  // namespace levelgen
