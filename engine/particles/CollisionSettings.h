#pragma once

#include <cstdint>

namespace tb::particles {

// Particles that meet the physics world's colliders: each frame a particle's path is cast against the
// colliders on the layers of `CollidesWith`; at a hit it stops on the surface, bounces off it and tells
// the components of the system's object (OnParticleCollision, one call per object hit).
struct CollisionSettings {
    bool Enabled = false;
    uint32_t CollidesWith = ~0u;
    // Share of the speed into the surface that comes back out of it: 0 sticks, 1 bounces fully.
    float Bounce = 1;
    // Share of all speed lost at each hit.
    float Dampen = 0;
    // Share of the start lifetime lost at each hit: 1 ends a particle at its first hit (a drop that
    // splats).
    float LifetimeLoss = 0;
};

}  // namespace tb::particles
