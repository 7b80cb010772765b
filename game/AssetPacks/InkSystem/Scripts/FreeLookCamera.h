#pragma once

#include "engine/core/Component.h"

// The free-look camera of a shooting set-up, as the shooter reads it: the position of its vertical
// axis, 0 at the bottom of its orbits and 1 at the top. An ImpulseSource on its object shakes it.
class FreeLookCamera : public tb::Component {
public:
    float VerticalAxisValue = 0.5f;
};
