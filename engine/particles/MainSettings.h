#pragma once

#include "engine/core/Math.h"

namespace tb::particles {

// What every new particle starts with, and how a run of the system goes. Changes apply to the
// particles born from then on.
struct MainSettings {
    float Duration = 5;  // seconds of one cycle
    bool Looping = true;
    bool PlayOnAwake = true;  // plays whenever the component is enabled
    float StartLifetime = 5;
    float StartSpeed = 5;
    float StartSize = 1;
    glm::vec4 StartColor{1};
    // Multiplies the physics world's gravity.
    float GravityModifier = 0;
    int MaxParticles = 1000;
};

}  // namespace tb::particles
