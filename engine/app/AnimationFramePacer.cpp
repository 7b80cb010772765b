/*
 * Turns irregular display times into a count of fixed-length frames: Tick measures the gap,
 * WholeFrames spends it.
 */
#include "engine/app/AnimationFramePacer.h"

#include <cmath>

namespace tb::app {

std::optional<double> AnimationFramePacer::Tick(double nowSeconds) {
    std::optional<double> elapsed;
    if (_last) elapsed = nowSeconds - *_last;
    _last = nowSeconds;
    return elapsed;
}

int AnimationFramePacer::WholeFrames(std::optional<double> elapsed, double frameSeconds) {
    if (!elapsed) return 1;
    double due = _carried + *elapsed;
    // Rounds to the nearest frame, so the carry can be negative: 0.8 frames due runs 1 and carries
    // -0.2.
    auto frames = static_cast<int>(std::floor(due / frameSeconds + 0.5));
    if (frames >= MostFramesAtOnce) {
        _carried = 0;
        return MostFramesAtOnce;
    }
    _carried = due - frames * frameSeconds;
    return frames;
}

}  // namespace tb::app
