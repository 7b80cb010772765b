#pragma once

#include <functional>
#include <utility>

#include "Vec2.h"

namespace gensprites {

// A region of the plane given by its signed distance in texels: negative inside, positive outside,
// zero on the edge. Coverage comes from the distance, so every edge is anti-aliased the same way.
class Shape {
public:
    using Distance = std::function<double(Vec2)>;

    explicit Shape(Distance distance) : _distance(std::move(distance)) {}

    double operator()(Vec2 p) const { return _distance(p); }

private:
    Distance _distance;
};

}  // namespace gensprites
