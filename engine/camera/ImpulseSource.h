#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tb::camera {

// Shakes every brain's camera on demand. An impulse of velocity v moves the camera along
// v * Amplitude, oscillating at Frequency Hz and fading out over Duration seconds of scaled time.
// Impulses add up, and run on when their source is destroyed.
class ImpulseSource : public Component {
public:
    float Duration = 0.2f;
    float Frequency = 25.0f;
    float Amplitude = 1.0f;
    glm::vec3 DefaultVelocity{0, -1, 0};

    // DefaultVelocity scaled by `strength`.
    void GenerateImpulse(float strength = 1) { GenerateImpulse(DefaultVelocity * strength); }
    void GenerateImpulse(glm::vec3 velocity);
};

}  // namespace tb::camera
