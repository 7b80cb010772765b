#pragma once

#include <algorithm>

namespace tb {

// A rectangle of whole pixels or texels: X, Y of its lower left one, Width x Height of them. Empty when
// either side is not positive.
struct RectInt {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    int XMax() const { return X + Width; }  // one past the last column
    int YMax() const { return Y + Height; }
    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool operator==(const RectInt&) const = default;

    static RectInt FromCorners(int x0, int y0, int x1, int y1) { return {x0, y0, x1 - x0, y1 - y0}; }
    // The smallest rectangle holding both; an empty one adds nothing.
    RectInt Union(const RectInt& other) const {
        if (other.Empty()) return *this;
        if (Empty()) return other;
        return FromCorners(std::min(X, other.X), std::min(Y, other.Y), std::max(XMax(), other.XMax()),
                           std::max(YMax(), other.YMax()));
    }
    // What the two share; empty when they do not overlap.
    RectInt Intersect(const RectInt& other) const {
        RectInt shared = FromCorners(std::max(X, other.X), std::max(Y, other.Y),
                                     std::min(XMax(), other.XMax()), std::min(YMax(), other.YMax()));
        return shared.Empty() ? RectInt{} : shared;
    }
    // Wider by `margin` on every side.
    RectInt Grown(int margin) const {
        return FromCorners(X - margin, Y - margin, XMax() + margin, YMax() + margin);
    }
};

}  // namespace tb
