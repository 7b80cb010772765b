#include "Paint.h"

#include <algorithm>

namespace gensprites {

Paint Solid(Rgba colour) {
    Rgba premultiplied = Premultiplied(colour);
    return Paint([=](Vec2) { return premultiplied; });
}

// Gradients blend premultiplied colours, so a fade to transparent keeps its hue instead of greying.
Paint LinearGradient(Vec2 start, Rgba from, Vec2 end, Rgba to) {
    Rgba a = Premultiplied(from), b = Premultiplied(to);
    Vec2 axis = end - start;
    double lengthSquared = Dot(axis, axis);
    return Paint([=](Vec2 p) { return Mix(a, b, std::clamp(Dot(p - start, axis) / lengthSquared, 0.0, 1.0)); });
}

Paint RadialGradient(Vec2 centre, double radius, Rgba inner, Rgba outer) {
    Rgba a = Premultiplied(inner), b = Premultiplied(outer);
    return Paint([=](Vec2 p) { return Mix(a, b, std::clamp(Length(p - centre) / radius, 0.0, 1.0)); });
}

}  // namespace gensprites
