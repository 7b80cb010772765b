#pragma once

#include <optional>

namespace tb::app {

// How many world frames of a fixed length each of a browser's animation frames runs: the whole frames in
// the real time since the previous one, what is left over carried to the next, so that frames of exactly
// 1 / TargetFrameRate keep up with real time at any display rate. The first animation frame runs one.
// After a stall (a hidden tab, a slow frame) no more than MostFramesAtOnce run and the rest of the time is
// dropped: game time falls behind rather than racing to catch up.
class AnimationFramePacer {
public:
    static constexpr int MostFramesAtOnce = 4;

    // Once per animation frame, with its real time: the seconds since the previous one, none at the first.
    std::optional<double> Tick(double nowSeconds);
    // The world frames of `frameSeconds` that `elapsed` (from Tick) brings.
    int WholeFrames(std::optional<double> elapsed, double frameSeconds);

private:
    std::optional<double> _last;
    double _carried = 0;
};

}  // namespace tb::app
