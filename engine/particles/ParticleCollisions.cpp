/*
 * Bounces one system's particles off the physics world and reports it in two phases. Collide runs
 * once per moved particle, changes that particle in place at a hit and appends to _hits. Deliver
 * then tells the receiver's components about the gathered hits, grouped by object, and empties the
 * list. Handlers can fetch the details through EventsFor, which reads that same list.
 */
#include "engine/particles/ParticleCollisions.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/Particle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace tb::particles {
namespace {

// Off the surface by a hair, so the next frame's cast starts outside it.
constexpr float kSurfaceGap = 1e-3f;

}  // namespace

void ParticleCollisions::Collide(Particle& particle, glm::vec3 from, const glm::mat4& toWorld,
                                 const CollisionSettings& settings, physics::PhysicsWorld& physics) {
    glm::vec3 start = glm::vec3(toWorld * glm::vec4(from, 1));
    glm::vec3 move = glm::vec3(toWorld * glm::vec4(particle.Position, 1)) - start;
    float length = glm::length(move);
    // A particle that did not move has no direction to cast in, and the division below would be by
    // zero.
    if (length <= 0) return;
    auto hit = physics.Raycast(start, move / length, length, settings.CollidesWith);
    if (!hit) return;

    glm::mat4 toSimulation = glm::inverse(toWorld);
    glm::vec3 normal = glm::normalize(glm::mat3(toSimulation) * hit->Normal);
    glm::vec3 velocity = particle.Velocity;
    glm::vec3 into = normal * glm::dot(velocity, normal);
    // With normal (0, 1, 0), velocity (3, -4, 0) and Bounce 0.5, into is (0, -4, 0) and the bounce
    // gives (3, 2, 0); Dampen 0.5 then halves it to (1.5, 1, 0).
    particle.Velocity = (velocity - into - into * settings.Bounce) * (1 - settings.Dampen);
    particle.Position = glm::vec3(toSimulation * glm::vec4(hit->Point + hit->Normal * kSurfaceGap, 1));
    // This may fall to zero or below; ParticleSystem::Simulate erases such particles right after
    // the move pass.
    particle.RemainingLifetime -= settings.LifetimeLoss * particle.StartLifetime;
    _hits.push_back({&hit->Collider->GetGameObject(),
                     {hit->Point, hit->Normal, glm::mat3(toWorld) * velocity, hit->Collider}});
}

void ParticleCollisions::Deliver(GameObject& receiver) {
    _others.clear();
    for (const Hit& hit : _hits) {
        if (std::find(_others.begin(), _others.end(), hit.Other) == _others.end()) _others.push_back(hit.Other);
    }
    for (GameObject* other : _others) {
        // By index: a handler may add components to the receiver.
        for (size_t i = 0; i < receiver.Components().size(); ++i) {
            Component& component = *receiver.Components()[i];
            if (!component.IsActiveAndEnabled()) continue;
            Scene::SafeCall(component, "OnParticleCollision", [&] { component.OnParticleCollision(*other); });
        }
    }
    // Emptied only after the last handler has returned, since EventsFor reads _hits during the
    // calls.
    _hits.clear();
}

int ParticleCollisions::EventsFor(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    for (const Hit& hit : _hits) {
        if (hit.Other == &other) out.push_back(hit.Event);
    }
    return static_cast<int>(out.size());
}

}  // namespace tb::particles
