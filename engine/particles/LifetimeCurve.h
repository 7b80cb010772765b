#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace tb::particles {

// A value over a particle's life, from 0 (birth) to 1 (death): keys in ascending time, joined by
// straight lines and held flat before the first key and after the last. Without keys it is 1 (white
// for colours), so an unset curve changes nothing.
template <class T>
struct LifetimeCurve {
    struct Key {
        float Time = 0;
        T Value{1};
    };
    std::vector<Key> Keys;

    T Evaluate(float t) const {
        if (Keys.empty()) return T(1);
        if (t <= Keys.front().Time) return Keys.front().Value;
        for (size_t i = 1; i < Keys.size(); ++i) {
            const Key& to = Keys[i];
            if (t >= to.Time) continue;
            const Key& from = Keys[i - 1];
            return glm::mix(from.Value, to.Value, (t - from.Time) / (to.Time - from.Time));
        }
        return Keys.back().Value;
    }
};

// Colours (sRGB, as authored, with alpha) and multipliers over a particle's life.
using Gradient = LifetimeCurve<glm::vec4>;
using Curve = LifetimeCurve<float>;

}  // namespace tb::particles
