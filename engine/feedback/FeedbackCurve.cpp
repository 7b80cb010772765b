/*
 * Evaluates a curve by clamping to its end keys and blending the two keys around the time.
 */
#include "engine/feedback/FeedbackCurve.h"

#include <algorithm>

namespace tb::feedback {

float FeedbackCurve::Evaluate(float time) const {
    if (Keys.empty()) return 0;
    if (time <= Keys.front().Time) return Keys.front().Value;
    if (time >= Keys.back().Time) return Keys.back().Value;
    // The clamps above guarantee a key on both sides, so neither iterator leaves the vector.
    auto right = std::upper_bound(Keys.begin(), Keys.end(), time,
                                  [](float t, const Keyframe& key) { return t < key.Time; });
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    float span = b.Time - a.Time;  // positive: a.Time <= time < b.Time
    float s = (time - a.Time) / span;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes over time, so span scales them to the segment. At s = 0.5 the four
    // weights are 0.5, 0.125, 0.5 and -0.125.
    return (2 * s3 - 3 * s2 + 1) * a.Value + (s3 - 2 * s2 + s) * span * a.OutTangent +
           (-2 * s3 + 3 * s2) * b.Value + (s3 - s2) * span * b.InTangent;
}

}  // namespace tb::feedback
