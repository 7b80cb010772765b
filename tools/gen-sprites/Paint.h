#pragma once

#include <functional>
#include <utility>

#include "Rgba.h"
#include "Vec2.h"

namespace gensprites {

// What fills a shape: a premultiplied colour for each point.
class Paint {
public:
    using Colour = std::function<Rgba(Vec2)>;

    explicit Paint(Colour colour) : _colour(std::move(colour)) {}

    Rgba operator()(Vec2 p) const { return _colour(p); }

private:
    Colour _colour;
};

Paint Solid(Rgba colour);
// From `from` at `start` to `to` at `end`, constant beyond both ends.
Paint LinearGradient(Vec2 start, Rgba from, Vec2 end, Rgba to);
// From `inner` at `centre` to `outer` at `radius` and beyond.
Paint RadialGradient(Vec2 centre, double radius, Rgba inner, Rgba outer);

}  // namespace gensprites
