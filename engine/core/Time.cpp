#include "engine/core/Time.h"

#include <algorithm>

namespace tb {

void Time::BeginFrame(float unscaledSeconds) {
    _unscaledDeltaTime = std::max(0.0f, unscaledSeconds);
    _unscaledTime += _unscaledDeltaTime;
    _deltaTime = std::min(_unscaledDeltaTime, _maximumDeltaTime) * _timeScale;
    _time += _deltaTime;
    ++_frameCount;
}

bool Time::NextFixedStep() {
    // The fixed clock trails the frame clock by less than one step; a tiny tolerance keeps 1/60 frames
    // from skipping a step to rounding.
    if (_fixedDeltaTime <= 0 || _fixedTime + _fixedDeltaTime > _time + 1e-7) {
        _inFixedStep = false;
        return false;
    }
    _fixedTime += _fixedDeltaTime;
    _inFixedStep = true;
    return true;
}

}  // namespace tb
