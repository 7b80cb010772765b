/*
 * Computes a fading sine shake from the time elapsed.
 */
#include "engine/camera/Impulse.h"

#include <cmath>
#include <numbers>

namespace tb::camera {

glm::vec3 Impulse::Offset() const {
    // This also keeps a duration of 0 out of the division below.
    if (Finished()) return glm::vec3(0);
    double left = 1 - _elapsed / _duration;
    // With a duration of 0.2 and 25 Hz, at 0.01 s the sine is 1 and left is 0.95, so the offset is
    // 0.9025 of the displacement.
    double wave = std::sin(2 * std::numbers::pi * _frequency * _elapsed);
    return _displacement * static_cast<float>(left * left * wave);
}

}  // namespace tb::camera
