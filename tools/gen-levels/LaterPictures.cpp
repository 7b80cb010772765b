// The last six levels: more segments, and smaller ones.
#include <cmath>

#include "Board.h"
#include "Outlines.h"
#include "Palette.h"
#include "Picture.h"
#include "Shapes.h"

namespace levelgen {

using namespace gensprites;
using namespace outlines;

namespace {
// Roads, seas and ground are drawn 0.2 beyond these half extents, so that their ends fall outside
// the board.
constexpr double w = Board::HalfWidth, d = Board::HalfDepth;

// Circles of `radius` evenly round a ring, the first at `angle`.
Shape Ring(Vec2 centre, int count, double distance, double radius, double angle) {
    // The first circle starts the union, so a count below one still gives one circle. The others
    // follow in equal steps, 60 degrees apart for a count of six.
    Shape all = Circle(OnCircle(centre, distance, angle), radius);
    for (int i = 1; i < count; ++i)
        all = Union(all, Circle(OnCircle(centre, distance, angle + 2 * kPi * i / count), radius));
    return all;
}

// A five-pointed star with round tips, `size` from its middle to a tip.
Shape Star(Vec2 centre, double size, double angle) {
    // The outline is drawn smaller by `round` and then grown by it, which rounds the tips without
    // changing the reach: a star of 0.5 has its points at 0.36 and its inner corners at 0.18
    // before growing. `size` must be greater than `round`.
    const double round = 0.14;
    return Grow(Polygon(StarPoints(centre, 5, (size - round) * 0.5, size - round, angle)), round);
}
}  // namespace

// A flower in a pot.
Picture Flower() {
    // Petals and centre follow this point, but the stem's end is written out separately and has to
    // be moved with it.
    const Vec2 head{0, 2.3};
    Shape pot = Rounded({{-1.45, -1.95}, {1.45, -1.95}, {1.05, -4.2}, {-1.05, -4.2}}, 0.2);
    // The rim reaches down to -2.05, just over the pot's top at -1.95, so no slit opens between
    // them.
    Shape rim = RoundedBox({-1.75, -2.05}, {1.75, -1.35}, 0.15);
    Shape stem = Stroke(Polyline(QuadraticPoints({0, -1.4}, {-0.5, 0.4}, {0, 2.3}, 12)), 0.32);
    // The two curves of a leaf share both ends, the second running back to where the first began,
    // so they close into a pointed blade.
    Shape leaves = Union(Rounded(Joined({QuadraticPoints({-0.2, -0.6}, {-1.2, 0.4}, {-2.3, -0.1}, 8),
                                         QuadraticPoints({-2.3, -0.1}, {-1.3, -1.0}, {-0.2, -0.6}, 8)}),
                                 0.18),
                         Rounded(Joined({QuadraticPoints({0.0, 0.2}, {1.1, 1.1}, {2.2, 0.6}, 8),
                                         QuadraticPoints({2.2, 0.6}, {1.1, -0.3}, {0.0, 0.2}, 8)}),
                                 0.18));
    // Neighbouring petals are 1.4 apart with radii of 0.88, so they merge into one ring. The hole
    // left in the middle reaches at most 0.68 from the head, and the centre's radius of 0.75
    // covers it.
    Shape petals = Ring(head, 6, 1.4, 0.88, kPi / 2);
    Shape centre = Circle(head, 0.75);
    return {.Name = "flower",
            .Segments = {{"Pot", pot, palette::Coral, 0.16},
                         {"Rim", rim, palette::Tomato, 0.2, 1},
                         {"Stem", stem, palette::Leaf, 0.14},
                         {"Leaves", leaves, palette::Meadow, 0.16},
                         {"Petals", petals, palette::Rose, 0.2, 1},
                         {"Centre", centre, palette::Sun, 0.24, 2}}};
}

// A little red car on the road under the sun.
Picture Car() {
    Shape road = RoundedBox({-w - 0.2, -d - 0.2}, {w + 0.2, -2.9}, 0.1);
    Shape body = Rounded({{-2.85, -2.2},
                          {2.85, -2.2},
                          {2.85, -0.6},
                          {1.6, -0.35},
                          {0.95, 1.1},
                          {-1.35, 1.1},
                          {-2.0, -0.35},
                          {-2.85, -0.6}},
                         0.35);
    // The 0.3 between the panes leaves a pillar of the body showing, and their slanted outer edges
    // follow the cabin.
    Shape windows = Union(Rounded({{-1.65, -0.3}, {-0.35, -0.3}, {-0.35, 0.75}, {-1.15, 0.75}}, 0.12),
                          Rounded({{-0.05, -0.3}, {1.3, -0.3}, {0.75, 0.75}, {-0.05, 0.75}}, 0.12));
    // The wheels reach down to -3.05, a little into the road whose top is at -2.9. The hubs use
    // the same two centres and must move with them.
    Shape wheels = Circles({{{-1.55, -2.25}, 0.8}, {{1.55, -2.25}, 0.8}});
    Shape hubs = Circles({{{-1.55, -2.25}, 0.34}, {{1.55, -2.25}, 0.34}});
    // The dots begin 1.05 from the middle and the disc ends at 0.85, so the rays stay separate
    // from it and from each other.
    Shape sun = Union(Circle({1.3, 3.0}, 0.85), Ring({1.3, 3.0}, 8, 1.25, 0.2, 0));
    return {.Name = "car",
            .Segments = {{"Road", road, palette::Stone, 0.12},
                         {"Body", body, palette::Tomato, 0.2},
                         {"Windows", windows, palette::Sky, 0.16, 1},
                         {"Wheels", wheels, palette::Ink, 0.22, 2},
                         {"Hubs", hubs, palette::Snow, 0.24, 3},
                         {"Sun", sun, palette::Sun, 0.16}}};
}

// A snail on the grass, under a flower.
Picture Snail() {
    const Vec2 coil{-0.25, -0.3};
    std::vector<Vec2> spiral;
    for (int k = 0; k <= 72; ++k) {
        double t = k / 72.0, angle = kPi / 2 + t * 3.6 * kPi;
        spiral.push_back(OnCircle(coil, 1.2 * (1 - t) + 0.2, angle));
    }
    // The curve is highest in the middle, at -2.7, so the foot's underside at -2.8 sinks slightly
    // into it there.
    Shape ground = Polygon(Joined({QuadraticPoints({-w - 0.2, -3.05}, {0, -2.35}, {w + 0.2, -3.05}, 32),
                                   {{w + 0.2, -d - 0.2}, {-w - 0.2, -d - 0.2}}}));
    Shape foot = Rounded(
        {{-2.75, -2.8}, {2.2, -2.8}, {2.6, -2.1}, {2.45, -1.2}, {1.85, -1.35}, {1.4, -2.05}, {-2.2, -2.3}},
        0.35);
    // Both stalks start inside the raised front of the foot, so their union with it is one
    // connected body; the eyes cover their upper ends.
    Shape stalks = Union(Capsule({2.0, -1.5}, {1.75, 0.75}, 0.14), Capsule({2.35, -1.5}, {2.7, 0.6}, 0.14));
    Shape shell = Circle(coil, 1.9);
    Shape stripe = Stroke(Polyline(spiral), 0.34);
    Shape eyes = Circles({{{1.75, 0.8}, 0.3}, {{2.7, 0.65}, 0.3}});
    // The inner circle fills the small hole that the five petals leave, so the whole flower is one
    // piece.
    Shape flower = Union(Ring({-1.6, 3.1}, 5, 0.62, 0.5, kPi / 2), Circle({-1.6, 3.1}, 0.35));
    return {.Name = "snail",
            .Segments = {{"Ground", ground, palette::Leaf, 0.12},
                         {"Body", Union(foot, stalks), palette::Peach, 0.18},
                         {"Shell", shell, palette::Lilac, 0.2, 1},
                         {"Spiral", stripe, palette::Plum, 0.24, 2},
                         {"Eyes", eyes, palette::Ink, 0.22, 1},
                         {"Flower", flower, palette::Sun, 0.16}}};
}

// A ginger cat sitting with its tail curled round.
Picture Cat() {
    // The ellipses overlap between -1.8 and -0.3, giving a broad seat and narrower shoulders in
    // one piece.
    Shape body = Union(Ellipse({0, -2.2}, {1.75, 1.9}, 0), Ellipse({0, -0.6}, {1.2, 1.2}, 0));
    // The tail starts just inside the body's outline, so its blunt end doesn't leave a gap beside
    // the body.
    Shape tail = Stroke(Polyline(CubicPoints({1.4, -3.3}, {3.0, -3.4}, {3.0, -1.5}, {2.4, -0.2}, 20)), 0.5);
    // The lower corners of each ear lie inside the head's ellipse, which joins the ears to it.
    Shape head = Union(Ellipse({0, 1.6}, {1.75, 1.45}, 0),
                       Union(Rounded({{-1.65, 1.9}, {-0.6, 2.8}, {-1.45, 4.1}}, 0.18),
                             Rounded({{1.65, 1.9}, {0.6, 2.8}, {1.45, 4.1}}, 0.18)));
    // These smaller triangles lie within the outer ears and leave a border of the head's colour
    // around them.
    Shape ears = Union(Rounded({{-1.35, 2.35}, {-0.9, 2.85}, {-1.35, 3.55}}, 0.12),
                       Rounded({{1.35, 2.35}, {0.9, 2.85}, {1.35, 3.55}}, 0.12));
    Shape eyes = Circles({{{-0.65, 1.85}, 0.34}, {{0.65, 1.85}, 0.34}});
    Shape nose = Rounded({{-0.3, 1.25}, {0.3, 1.25}, {0, 0.9}}, 0.1);
    // The paws reach -4.35, below the body's lowest point at -4.1, and so stick out at the bottom.
    Shape paws = Circles({{{-0.75, -3.85}, 0.5}, {{0.75, -3.85}, 0.5}});
    return {.Name = "cat",
            .Segments = {{"Body", body, palette::Tangerine, 0.18},
                         {"Tail", tail, palette::Tangerine, 0.16, -1},
                         {"Head", head, palette::Peach, 0.2, 1},
                         {"Ears", ears, palette::Rose, 0.22, 2},
                         {"Eyes", eyes, palette::Moss, 0.24, 2},
                         {"Nose", nose, palette::Rose, 0.24, 2},
                         {"Paws", paws, palette::Cream, 0.2, 1}}};
}

// A rocket flying past the moon and the stars.
Picture Rocket() {
    Shape body = Rounded(Joined({{{-0.95, -2.0}, {0.95, -2.0}},
                                 CubicPoints({0.95, -2.0}, {1.05, 1.0}, {0.9, 2.2}, {0, 3.5}, 14),
                                 CubicPoints({0, 3.5}, {-0.9, 2.2}, {-1.05, 1.0}, {-0.95, -2.0}, 14)}),
                         0.2);
    // Cutting the nose from the hull itself makes its sides follow the hull exactly. The box only
    // sets the lower edge at 2.0; its other sides lie beyond the hull.
    Shape nose = Intersect(body, RoundedBox({-2, 2.0}, {2, 5}, 0));
    Shape window = Circle({0, 0.85}, 0.55);
    // The inner edges at 0.9 lie slightly within the hull, whose half width at the base is 0.95,
    // so the fins join it without a gap.
    Shape fins = Union(Rounded({{-0.9, -0.6}, {-1.9, -1.8}, {-1.85, -2.9}, {-0.9, -2.2}}, 0.2),
                       Rounded({{0.9, -0.6}, {1.9, -1.8}, {1.85, -2.9}, {0.9, -2.2}}, 0.2));
    // The flat top at -2.2 leaves a gap of 0.2 below the hull's base at -2.0.
    Shape flame = Rounded(Joined({{{-0.7, -2.2}, {0.7, -2.2}},
                                  QuadraticPoints({0.7, -2.2}, {0.8, -3.4}, {0, -4.3}, 8),
                                  QuadraticPoints({0, -4.3}, {-0.8, -3.4}, {-0.7, -2.2}, 8)}),
                          0.15);
    Shape stars = Union(Union(Star({-2.0, 2.2}, 0.5, kPi / 2), Star({2.1, 0.6}, 0.45, kPi / 2)),
                        Union(Star({-1.9, -1.0}, 0.4, kPi / 2), Star({2.0, 3.6}, 0.38, kPi / 2)));
    // The second circle is set off up and to the right and reaches past the first one's edge
    // there, so what is left is an open crescent, thickest at the lower left.
    Shape moon = Subtract(Circle({-1.75, 3.7}, 0.75), Circle({-1.3, 3.95}, 0.6));
    return {.Name = "rocket",
            .Segments = {{"Flame", flame, palette::Tangerine, 0.14},
                         {"Body", body, palette::Snow, 0.2},
                         {"Nose", nose, palette::Tomato, 0.22, 1},
                         {"Window", window, palette::Sky, 0.24, 1},
                         {"Fins", fins, palette::Tomato, 0.18, -1},
                         {"Stars", stars, palette::Sun, 0.16},
                         {"Moon", moon, palette::Cream, 0.16}}};
}

// A striped lighthouse on the rocks, its lamp shining over the sea.
Picture Lighthouse() {
    Shape sea = Polygon(
        Joined({{{-w - 0.2, -d - 0.2}, {w + 0.2, -d - 0.2}}, Wave(w + 0.2, -w - 0.2, -3.2, 0.16, 2.5)}));
    // The rocks overlap into one mass, and the tower's base at -2.4 lies wholly within it.
    Shape rocks =
        Circles({{{-0.9, -3.0}, 0.95}, {{0.6, -3.1}, 1.05}, {{1.75, -3.5}, 0.7}, {{-2.0, -3.6}, 0.6}});
    Shape tower = Rounded({{-1.05, -2.4}, {1.05, -2.4}, {0.7, 1.4}, {-0.7, 1.4}}, 0.1);
    // Bands are wider than the tower, so only their lower and upper edges matter once they are cut
    // to it.
    auto band = [](double low, double high) { return RoundedBox({-2, low}, {2, high}, 0); };
    // The lowest band starts below the tower's foot and the highest ends above its top, so the
    // stripes run right to both ends while their sides follow its taper.
    Shape red = Intersect(tower, Union(Union(band(-2.5, -1.7), band(-0.9, -0.15)), band(0.6, 1.5)));
    Shape gallery = RoundedBox({-1.1, 1.35}, {1.1, 1.8}, 0.12);
    Shape lamp = RoundedBox({-0.5, 1.8}, {0.5, 2.75}, 0.1);
    // The base at 2.7 overlaps the lamp's top at 2.75, as the gallery overlaps the tower's top.
    Shape roof = Rounded({{-0.85, 2.7}, {0.85, 2.7}, {0, 3.65}}, 0.15);
    // Each beam starts 0.15 away from the lamp's side and widens to 1.7 at its outer end.
    Shape beams = Union(Rounded({{-0.65, 2.25}, {-2.9, 3.2}, {-2.9, 1.5}}, 0.1),
                        Rounded({{0.65, 2.25}, {2.9, 3.2}, {2.9, 1.5}}, 0.1));
    return {.Name = "lighthouse",
            .Segments = {{"Sea", sea, palette::Sea, 0.12, 1},
                         {"Rocks", rocks, palette::Stone, 0.16},
                         {"Tower", tower, palette::Snow, 0.2},
                         {"Stripes", red, palette::Tomato, 0.22, 1},
                         {"Gallery", gallery, palette::Ink, 0.22, 1},
                         {"Lamp", lamp, palette::Sun, 0.2},
                         {"Roof", roof, palette::Tomato, 0.22, 1},
                         {"Beams", beams, palette::Cream, 0.14}}};
}

}  // namespace levelgen
