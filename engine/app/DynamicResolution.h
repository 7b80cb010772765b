#pragma once

#include "engine/core/Math.h"

namespace tb::app {

// How many pixels a browser's canvas draws: its size on the page times the screen's pixel ratio, held to
// at most MostPixels (a phone at three pixels a point has three million, which its GPU would fill every
// frame for detail that barely shows), and lowered from there, down to one pixel a point, while the
// animation frames come slower than the frame-time target, because the GPU cannot fill that many pixels
// in time; raised again once the frames have kept the target for a while. Scene and interface are drawn
// at that size and the page scales the canvas to fit: a sharper interface over a scaled scene would cost
// a pass over the whole canvas more, and the interface alone costs more than the scene on a software GPU.
class DynamicResolution {
public:
    static constexpr double MostPixels = 1'000'000;
    // Frames slower than the target by this much lower the size, at most once per SettleSeconds (the
    // browser needs a few frames to show a new size's cost); frames within Keep of it for RiseSeconds
    // raise it a step.
    static constexpr double Slow = 1.25;
    static constexpr double Keep = 1.1;
    static constexpr double SettleSeconds = 0.5;
    static constexpr double RiseSeconds = 3;
    static constexpr double LowerStep = 0.25;
    static constexpr double RaiseStep = 0.1;

    // `targetSeconds`: the time one animation frame should take.
    explicit DynamicResolution(double targetSeconds) : _target(targetSeconds) {}

    void SetTarget(double seconds) { _target = seconds; }
    // Held, the size stays at the most whatever the frames take.
    void Hold(bool hold) {
        _held = hold;
        if (hold) _level = 1;
    }
    // Once per animation frame with the real time since the previous one.
    void FrameTook(double seconds);
    // Where the size stands between one pixel a point (0) and the most the screen is given (1).
    double Level() const { return _level; }
    // The backing store's size for a canvas of `points` on the page at `pixelRatio` pixels a point.
    glm::ivec2 BackingSize(glm::dvec2 points, double pixelRatio) const;

private:
    void Change(double level);

    double _target;
    bool _held = false;
    double _level = 1;
    double _smoothed = 0;
    double _sinceChange = 0;
    double _kept = 0;
};

}  // namespace tb::app
