#pragma once

#include "engine/core/Math.h"

namespace tb::camera {

// One camera shake: a sine of `frequency` Hz along `displacement` whose amplitude falls from full to
// zero over `duration` seconds, quadratically, so it fades out without a last jolt. Driven by the
// frames' scaled time only, never the wall clock: the same frames give the same shake.
class Impulse {
public:
    Impulse(glm::vec3 displacement, float duration, float frequency)
        : _displacement(displacement), _duration(duration), _frequency(frequency) {}

    glm::vec3 Offset() const;
    void Advance(float deltaTime) { _elapsed += deltaTime; }
    bool Finished() const { return _elapsed >= _duration; }

private:
    glm::vec3 _displacement;
    float _duration;
    float _frequency;
    double _elapsed = 0;
};

}  // namespace tb::camera
