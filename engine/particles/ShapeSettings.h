#pragma once

namespace tb::particles {

enum class ShapeType {
    // Born on a disc of `Radius` across the emitter's forward axis, flying out within `Angle` degrees
    // of that axis (180 sprays every way).
    Cone,
    // Born within a ball of `Radius` around the emitter, flying straight out from its centre.
    Sphere,
    // The half of that ball ahead of the emitter (forward, +Z).
    Hemisphere,
};

// Where particles are born and which way they fly, in the emitter's axes.
struct ShapeSettings {
    ShapeType Type = ShapeType::Cone;
    float Angle = 25;
    float Radius = 0;
    // How deep into the shape births reach from its rim or surface: 0 only on it, 1 all through it.
    float RadiusThickness = 1;
};

}  // namespace tb::particles
