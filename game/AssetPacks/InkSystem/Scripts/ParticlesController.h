#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/particles/ParticleCollisionEvent.h"

namespace tb::particles {
class ParticleSystem;
}

// Paints where the particles of the system on its object land: one stroke per hit on a Paintable,
// each with its own radius between minRadius and maxRadius. The system needs collisions on.
class ParticlesController : public tb::Component {
public:
    glm::vec4 paintColor{0};
    float minRadius = 0.05f;
    float maxRadius = 0.2f;
    float strength = 1;
    float hardness = 1;

    void Start() override;
    void OnParticleCollision(tb::GameObject& other) override;

private:
    tb::WeakRef<tb::particles::ParticleSystem> part;
    std::vector<tb::particles::ParticleCollisionEvent> collisionEvents;
};
