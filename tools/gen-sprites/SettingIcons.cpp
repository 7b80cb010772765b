/*
 * Builds the settings icons as distance functions in absolute texel coordinates on the 128-texel
 * icon square and appends them to the sprite list. The on and off variants of a setting use the
 * same helper, so a change to the speaker, the notes or the phone alters both icons of its pair.
 */
#include "Icon.h"
#include "Shapes.h"
#include "Sprites.h"
#include "Style.h"

namespace gensprites {
namespace {

constexpr double kThinStroke = kIconStroke - 2;  // waves and beams, which come in pairs

Shape Speaker() {
    // Growing by 5 rounds the corners and also pushes the edges out, so the left side ends at x =
    // 19, not 24.
    return Grow(Polygon({{24, 54}, {40, 54}, {58, 37}, {58, 91}, {40, 74}, {24, 74}}), 5);
}

Shape SoundWaves() {
    // The arcs start from the middle of the cone's mouth. At 10 texels wide they cover radii 17 to
    // 27 and 35 to 45, which leaves a gap of 8.
    Vec2 centre{58, 64};
    return Union(Stroke(Arc(centre, 22, Degrees(-50), Degrees(50)), kThinStroke),
                 Stroke(Arc(centre, 40, Degrees(-50), Degrees(50)), kThinStroke));
}

Shape Cross(Vec2 centre, double half) {
    return Union(Capsule(centre + Vec2{-half, -half}, centre + Vec2{half, half}, kThinStroke / 2),
                 Capsule(centre + Vec2{half, -half}, centre + Vec2{-half, half}, kThinStroke / 2));
}

// Two beamed eighth notes.
Shape Notes() {
    Shape heads = Union(Ellipse({40, 94}, {15, 11}, Degrees(-20)), Ellipse({90, 84}, {15, 11}, Degrees(-20)));
    Shape stems = Union(RoundedBox({48, 30}, {57, 94}, 2), RoundedBox({98, 20}, {107, 84}, 2));
    // The growth of 3 brings the beam's ends to x = 48 and 107, flush with the outer sides of the
    // stems.
    Shape beam = Grow(Polygon({{51, 27}, {104, 17}, {104, 31}, {51, 41}}), 3);
    return Union(heads, Union(stems, beam));
}

Shape Phone() {
    return Union(Stroke(RoundedBox({45, 21}, {83, 107}, 11), kThinStroke), Capsule({58, 93}, {70, 93}, 3.5));
}

Shape Buzz() {
    Shape waves = Stroke(Arc(kIconCentre, 34, Degrees(150), Degrees(210)), kThinStroke - 1);
    waves = Union(waves, Stroke(Arc(kIconCentre, 34, Degrees(-30), Degrees(30)), kThinStroke - 1));
    waves = Union(waves, Stroke(Arc(kIconCentre, 50, Degrees(155), Degrees(205)), kThinStroke - 1));
    return Union(waves, Stroke(Arc(kIconCentre, 50, Degrees(-25), Degrees(25)), kThinStroke - 1));
}

Shape Gear() {
    constexpr int kTeeth = 8;
    Shape gear = Circle(kIconCentre, 38);
    for (int i = 0; i < kTeeth; ++i) {
        // The tooth is drawn at the top, its base well inside the disc of radius 38 so that the
        // two fuse, and then turned about the centre in steps of 45 degrees.
        Shape tooth = Grow(Polygon({{57, 36}, {71, 36}, {68, 16}, {60, 16}}), 4);
        gear = SmoothUnion(gear, Turned(tooth, kIconCentre, 2 * kPi * i / kTeeth), 3);
    }
    return Subtract(gear, Circle(kIconCentre, 15));
}

}  // namespace

void AddSettingIcons(std::vector<Sprite>& sprites) {
    sprites.push_back(Icon("sound-on", Union(Speaker(), SoundWaves())));
    sprites.push_back(Icon("sound-off", Union(Speaker(), Cross({90, 64}, 13))));
    sprites.push_back(Icon("music-on", Notes()));
    sprites.push_back(SlashedIcon("music-off", Notes()));
    sprites.push_back(Icon("vibration-on", Union(Phone(), Buzz())));
    sprites.push_back(SlashedIcon("vibration-off", Phone()));
    sprites.push_back(Icon("settings", Gear()));
}

}  // namespace gensprites
