/*
 * Draws the tutorial's pointing hand, joystick ring and joystick knob, each on its own canvas, and
 * appends them to the sprite list. Later fills cover earlier ones, so the order of calls within a
 * function decides what stays visible, and the shadow is added after the last fill.
 */
#include <optional>

#include "Shapes.h"
#include "Sprites.h"
#include "Style.h"

namespace gensprites {
namespace {

constexpr double kOutline = 7;
constexpr Rgba kCuff = Hex(0xB8A4E6);

// `shape` in `fill` inside a slate outline, like a sticker.
void Outlined(Canvas& canvas, const Shape& shape, Rgba fill) {
    // The slate goes down first and 7 texels larger, so the fill leaves just a rim of it.
    canvas.Fill(Grow(shape, kOutline), Solid(kSlate));
    canvas.Fill(shape, Solid(fill));
}

// A gloved hand pointing straight up, its fingertip at (64, 18): the point the tutorial moves about.
// The curled fingers keep their outlines only above the knuckles, where they stand out of the palm.
Sprite Finger() {
    Canvas canvas(176, 232);
    Shape palm = RoundedBox({48, 116}, {146, 182}, 30);
    Shape hand = SmoothUnion(palm, Capsule({64, 34}, {64, 128}, 16), 8);
    Shape knuckles = RoundedBox({40, 136}, {150, 190}, 26);
    Outlined(canvas, RoundedBox({60, 174}, {138, 206}, 10), kCuff);
    Outlined(canvas, hand, kWhite);
    // Goes from right to left, so each finger overlaps the outline of its right-hand neighbour.
    for (Shape finger : {RoundedBox({124, 110}, {148, 146}, 12), RoundedBox({102, 100}, {128, 144}, 13),
                         RoundedBox({78, 92}, {106, 140}, 14)})
        Outlined(canvas, finger, kWhite);
    // Repaints the palm from y = 136 down to wipe out the lower finger outlines; the intersection
    // with the hand keeps the white off its outer rim. The capsule below must come after this to
    // keep its own outline.
    canvas.Fill(Intersect(hand, knuckles), Solid(kWhite));
    Outlined(canvas, Capsule({68, 170}, {44, 150}, 16), kWhite);
    canvas.AddShadow(kButtonShadow);
    return {"finger", canvas, std::nullopt};
}

Shape Chevron(Vec2 centre, double radians) {
    // Built around the origin pointing up, so it has to be turned before it is moved; the other
    // order would swing it away from `centre`.
    Shape arrow = Grow(Polygon({{-9, 6}, {0, -6}, {9, 6}}), 3);
    return Moved(Turned(arrow, {0, 0}, radians), centre);
}

Sprite JoystickRing() {
    constexpr int kSize = 256;
    Vec2 centre{kSize / 2.0, kSize / 2.0};
    Canvas canvas(kSize, kSize);
    canvas.Fill(Circle(centre, 100), Solid(kWhite), 0.25);
    // The band covers radii 98 to 110 and overlaps the faint disc by 2 texels, so no gap shows
    // between them.
    canvas.Fill(Stroke(Circle(centre, 104), kIconStroke), Solid(kWhite));
    for (int i = 0; i < 4; ++i) {
        double angle = kPi / 2 * i;
        // The position runs a quarter turn behind the heading, so each chevron points outwards: i
        // = 0 sits at the top (128, 48) pointing up, i = 1 at the right (208, 128) pointing right.
        canvas.Fill(Chevron(OnCircle(centre, 80, angle - kPi / 2), angle), Solid(kWhite), 0.7);
    }
    canvas.AddShadow(kButtonShadow);
    return {"joystick-ring", canvas, std::nullopt};
}

Sprite JoystickKnob() {
    Canvas canvas(144, 144);
    Vec2 centre{72, 68};
    canvas.Fill(Circle(centre, 56), RadialGradient(centre + Vec2{-16, -18}, 80, kWhite, Grey(0.82)));
    canvas.Fill(Stroke(Circle(centre, 40), 4), Solid(kWhite), 0.6);
    canvas.AddShadow(kButtonShadow);
    return {"joystick-knob", canvas, std::nullopt};
}

}  // namespace

void AddTutorialSprites(std::vector<Sprite>& sprites) {
    sprites.push_back(Finger());
    sprites.push_back(JoystickRing());
    sprites.push_back(JoystickKnob());
}

}  // namespace gensprites
