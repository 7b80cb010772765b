#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/particles/CollisionSettings.h"
#include "engine/particles/ParticleCollisionEvent.h"

namespace tb {
class Component;
class GameObject;
}  // namespace tb
namespace tb::physics {
class PhysicsWorld;
}

namespace tb::particles {

struct Particle;

// The hits of one system's particles in one frame: each moved particle's path is cast against the
// physics world; a hit puts the particle back on the surface, bounces it and is recorded, to be told
// to the system's components once the frame's particles have all moved.
class ParticleCollisions {
public:
    // Casts the move from `from` to the particle's position (simulation space, which `toWorld` maps
    // to the world) and answers a hit.
    void Collide(Particle& particle, glm::vec3 from, const glm::mat4& toWorld, const CollisionSettings& settings,
                 physics::PhysicsWorld& physics);
    // Calls OnParticleCollision(other) on the enabled components of `receiver`, once for each object
    // hit this frame in the order of their first hits, then forgets the hits.
    void Deliver(GameObject& receiver);
    // This frame's hits on `other`; only filled while Deliver runs.
    int EventsFor(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const;
    void Clear() { _hits.clear(); }

private:
    struct Hit {
        GameObject* Other;
        ParticleCollisionEvent Event;
    };

    std::vector<Hit> _hits;
    std::vector<GameObject*> _others;  // scratch of Deliver
};

}  // namespace tb::particles
