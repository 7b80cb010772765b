/*
 * Draws the effect sprites in white and greys, leaving colour to a tint. Each function paints its
 * own canvas from back to front and returns it without a slice border. AddEffects appends them to
 * the caller's list and keeps what is there.
 */
#include <algorithm>
#include <optional>

#include "Shapes.h"
#include "Sprites.h"
#include "Style.h"

namespace gensprites {
namespace {

// White whose alpha falls smoothly from 1 at `centre` to 0 at `radius`, with no visible rim.
Paint SoftGlow(Vec2 centre, double radius, double peak) {
    return Paint([=](Vec2 p) {
        double t = std::clamp(Length(p - centre) / radius, 0.0, 1.0);
        // Flat at both ends, which hides the centre and the rim: halfway out it is (1 - 0.25)^2 =
        // 0.5625.
        double falloff = (1 - t * t) * (1 - t * t);
        return Premultiplied(Grey(1, peak * falloff));
    });
}

Sprite Particle() {
    Canvas canvas(64, 64);
    // The glow reaches 0 at the circle's own radius, so the shape's edge cuts nothing visible.
    canvas.Fill(Circle({32, 32}, 31), SoftGlow({32, 32}, 31, 1));
    return {"particle", canvas, std::nullopt};
}

Sprite Confetti() {
    Canvas canvas(32, 20);
    canvas.Fill(RoundedBox({2, 2}, {30, 18}, 3), LinearGradient({2, 2}, kWhite, {30, 18}, Grey(0.82)));
    return {"confetti", canvas, std::nullopt};
}

// A four-pointed star with hollowed sides, the tips `reach` from `centre`.
Shape Flare(Vec2 centre, double reach, double pinch) {
    std::vector<Vec2> points;
    for (int i = 0; i < 4; ++i) {
        // One side per quarter turn, from tip to tip. The bend lies between them at `pinch` from
        // the centre; the smaller it is, the deeper the hollow.
        Vec2 from = OnCircle(centre, reach, kPi / 2 * i), to = OnCircle(centre, reach, kPi / 2 * (i + 1));
        Vec2 bend = OnCircle(centre, pinch, kPi / 2 * i + kPi / 4);
        std::vector<Vec2> side = QuadraticPoints(from, bend, to, 24);
        // Leaves out each side's last point, as the next side starts from the same tip.
        points.insert(points.end(), side.begin(), side.end() - 1);
    }
    return Polygon(points);
}

Sprite Sparkle() {
    Canvas canvas(128, 128);
    canvas.Fill(Circle(kIconCentre, 46), SoftGlow(kIconCentre, 46, 0.5));
    // The smaller star, turned by 45 degrees, puts its tips between those of the large one painted
    // over it.
    canvas.Fill(Turned(Flare(kIconCentre, 40, 6), kIconCentre, kPi / 4), Solid(kWhite), 0.7);
    canvas.Fill(Flare(kIconCentre, 60, 8), Solid(kWhite));
    return {"sparkle", canvas, std::nullopt};
}

// The ball of the win screen, lit from the top left.
Sprite Ball() {
    Canvas canvas(192, 192);
    Vec2 centre{96, 96};
    // The light's centre is about 40 texels up and left of the ball's, so the far rim is about 132
    // away, just past the gradient's 128, and gets the full grey.
    canvas.Fill(Circle(centre, 92), RadialGradient(centre + Vec2{-26, -30}, 128, kWhite, Grey(0.7)));
    canvas.Fill(Ellipse(centre + Vec2{-34, -40}, {22, 13}, Degrees(-40)), Solid(kWhite), 0.75);
    return {"ball", canvas, std::nullopt};
}

}  // namespace

void AddEffects(std::vector<Sprite>& sprites) {
    sprites.push_back(Particle());
    sprites.push_back(Confetti());
    sprites.push_back(Sparkle());
    sprites.push_back(Ball());
}

}  // namespace gensprites
