#pragma once

namespace tb::particles {

// Where particles are born and which way they fly: within a cone of `Angle` degrees around the
// object's forward axis (180 gives a full sphere), `Radius` away from its position along that way.
struct ShapeSettings {
    float Angle = 25;
    float Radius = 0;
};

}  // namespace tb::particles
