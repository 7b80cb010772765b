#pragma once

#include "engine/tween/Ease.h"

namespace tb::camera {

// How a rig moves from one camera to the next: over Duration seconds of scaled time along Ease.
// A duration of 0 (or less) is a cut.
struct Blend {
    float Duration = 2.0f;
    tween::Ease Ease = tween::Ease::InOutSine;
};

}  // namespace tb::camera
