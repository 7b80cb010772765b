#pragma once

#include "engine/core/Math.h"
#include "engine/particles/RandomRange.h"
#include "engine/particles/SimulationSpace.h"

namespace tb::particles {

// What every new particle starts with, and how a run of the system goes. Changes apply to the
// particles born from then on. Start values are constants or ranges to pick from per particle.
struct MainSettings {
    float Duration = 5;  // seconds of one cycle
    bool Looping = true;
    bool PlayOnAwake = true;  // plays whenever the component is enabled
    RandomRange<float> StartLifetime = 5;
    RandomRange<float> StartSpeed = 5;
    RandomRange<float> StartSize = 1;
    RandomRange<float> StartRotation = 0;  // degrees, counter-clockwise as the viewer sees the quad
    RandomRange<glm::vec4> StartColor = glm::vec4(1);  // sRGB, as authored
    // Multiplies the physics world's gravity (seen in the emitter's axes in local space).
    float GravityModifier = 0;
    SimulationSpace Space = SimulationSpace::World;
    int MaxParticles = 1000;
};

}  // namespace tb::particles
