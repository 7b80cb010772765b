#include "engine/app/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace tb::app {
namespace {

// How much of each new frame time the smoothed time takes: a few frames' worth.
constexpr double kSmoothing = 0.25;

}  // namespace

void DynamicResolution::FrameTook(double seconds) {
    if (_held) return;
    _smoothed = _smoothed > 0 ? _smoothed + (seconds - _smoothed) * kSmoothing : seconds;
    _sinceChange += seconds;
    _kept = _smoothed <= _target * Keep ? _kept + seconds : 0;
    if (_sinceChange < SettleSeconds) return;
    if (_smoothed > _target * Slow && _level > 0) {
        Change(std::max(0.0, _level - LowerStep));
    } else if (_kept >= RiseSeconds && _level < 1) {
        Change(std::min(1.0, _level + RaiseStep));
    }
}

void DynamicResolution::Change(double level) {
    _level = level;
    _sinceChange = 0;
    _kept = 0;
    // The frames to come show the new size's cost, not the old one's.
    _smoothed = 0;
}

glm::ivec2 DynamicResolution::BackingSize(glm::dvec2 points, double pixelRatio) const {
    double least = points.x * points.y;
    double full = least * pixelRatio * pixelRatio;
    double most = std::max(least, std::min(full, MostPixels));
    double pixels = std::min(full, least + (most - least) * _level);
    double scale = std::sqrt(pixels / least);
    // Rounded down: never past the most.
    return {std::max(1, static_cast<int>(points.x * scale)), std::max(1, static_cast<int>(points.y * scale))};
}

}  // namespace tb::app
