#pragma once

#include <vector>

#include "engine/particles/Burst.h"

namespace tb::particles {

// When new particles are born. Switched off, neither the rate nor the bursts emit; the particles
// already alive live on.
struct EmissionSettings {
    bool Enabled = true;
    float RateOverTime = 10;  // particles per second of playback
    std::vector<Burst> Bursts;
};

}  // namespace tb::particles
