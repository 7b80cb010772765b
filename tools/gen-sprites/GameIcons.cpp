#include <optional>

#include "Icon.h"
#include "Shapes.h"
#include "Sprites.h"
#include "Style.h"

namespace gensprites {
namespace {

// A framed picture: hills under a sun.
Shape Picture() {
    Vec2 min{16, 24}, max{112, 104};
    Shape frame = Stroke(RoundedBox(min, max, 16), kIconStroke);
    Shape hills = Grow(Polygon({{26, 98}, {52, 62}, {70, 84}, {82, 72}, {104, 98}}), 4);
    Shape inside = RoundedBox(min, max, 16);
    return Union(frame, Union(Intersect(hills, inside), Circle({84, 50}, 10)));
}

Shape Close() {
    constexpr double kHalf = 30, kWidth = 18;
    return Union(Capsule(kIconCentre + Vec2{-kHalf, -kHalf}, kIconCentre + Vec2{kHalf, kHalf}, kWidth / 2),
                 Capsule(kIconCentre + Vec2{kHalf, -kHalf}, kIconCentre + Vec2{-kHalf, kHalf}, kWidth / 2));
}

// A right-pointing triangle with round corners, its weight a little right of the middle.
Shape Play() { return Grow(Polygon({{46, 34}, {46, 94}, {96, 64}}), 10); }

// A brush held tip down-left: handle, ferrule and bristles drawn upright, then tilted. Gaps keep the
// three parts apart, as a one-colour icon has no other way to show them.
Shape Brush() {
    Shape handle = Grow(Polygon({{59, 6}, {69, 6}, {72, 46}, {56, 46}}), 6);
    Shape ferrule = RoundedBox({46, 58}, {82, 78}, 5);
    std::vector<Vec2> bristles = CubicPoints({46, 84}, {40, 100}, {48, 118}, {64, 124}, 16);
    std::vector<Vec2> right = CubicPoints({64, 124}, {80, 118}, {88, 100}, {82, 84}, 16);
    bristles.insert(bristles.end(), right.begin() + 1, right.end());
    Shape tip = Grow(Polygon(bristles), 1);
    return Turned(Union(handle, Union(ferrule, tip)), kIconCentre, Degrees(40));
}

std::vector<Vec2> Star() { return StarPoints({64, 68}, 5, 24, 50, Degrees(-90)); }

Shape Check() { return Stroke(Polyline({{28, 66}, {52, 90}, {100, 40}}), 18); }

Shape Lock() {
    Shape body = RoundedBox({28, 56}, {100, 110}, 14);
    Shape shackle = Union(Stroke(Arc({64, 46}, 22, Degrees(180), Degrees(360)), kIconStroke),
                          Union(Capsule({42, 46}, {42, 60}, kIconStroke / 2), Capsule({86, 46}, {86, 60}, kIconStroke / 2)));
    Shape keyhole = Union(Circle({64, 78}, 8), RoundedBox({60, 78}, {68, 96}, 3));
    return Union(shackle, Subtract(body, keyhole));
}

}  // namespace

void AddGameIcons(std::vector<Sprite>& sprites) {
    sprites.push_back(Icon("gallery", Picture()));
    sprites.push_back(Icon("close", Close()));
    sprites.push_back(Icon("play", Play()));
    sprites.push_back(Icon("paint", Brush()));
    sprites.push_back(Icon("star-filled", Grow(Polygon(Star()), 6)));
    sprites.push_back(Icon("star-empty", Stroke(Grow(Polygon(Star()), 6 - kIconStroke / 2), kIconStroke)));
    sprites.push_back(Icon("check", Check()));
    sprites.push_back(Icon("lock", Lock()));
}

}  // namespace gensprites
