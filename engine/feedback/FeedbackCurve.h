#pragma once

#include <initializer_list>
#include <vector>

#include "engine/feedback/Keyframe.h"

namespace tb::feedback {

// A curve through keys in time order: between two neighbouring keys a cubic Hermite segment with the
// left key's out-tangent and the right key's in-tangent; before the first key and after the last it
// holds their values. A curve without keys is 0 everywhere.
class FeedbackCurve {
public:
    FeedbackCurve() = default;
    FeedbackCurve(std::initializer_list<Keyframe> keys) : Keys(keys) {}

    std::vector<Keyframe> Keys;

    float Evaluate(float time) const;
};

}  // namespace tb::feedback
