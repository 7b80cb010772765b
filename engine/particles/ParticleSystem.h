#pragma once

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/particles/CollisionSettings.h"
#include "engine/particles/EmissionSettings.h"
#include "engine/particles/MainSettings.h"
#include "engine/particles/OverLifetimeSettings.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleCollisions.h"
#include "engine/particles/ParticleSystemStopBehavior.h"
#include "engine/particles/ShapeSettings.h"

namespace tb::particles {

// Particles simulated on the CPU, once per frame with the frame's scaled time, while the component is
// enabled: they fly at their start speed from the emitter, fall with the gravity modifier, slow with
// drag, turn, take their colour and size over lifetime, meet colliders when collisions are on, and die
// at the end of their lifetime. A ParticleSystemRenderer draws them in the scene, a
// ui::UiParticleGraphic inside a canvas.
//
// Play starts a run at playback time 0; a playing system ignores it. A run that does not loop stops
// emitting after Duration and stops playing once its last particle has died; Stop ends it at once.
class ParticleSystem : public Component {
public:
    MainSettings& Main() { return _main; }
    const MainSettings& Main() const { return _main; }
    EmissionSettings& Emission() { return _emission; }
    ShapeSettings& Shape() { return _shape; }
    OverLifetimeSettings& OverLifetime() { return _overLifetime; }
    const OverLifetimeSettings& OverLifetime() const { return _overLifetime; }
    CollisionSettings& Collision() { return _collision; }

    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    bool IsPlaying() const { return _playing; }
    // Removes every live particle; playing goes on.
    void Clear() { _particles.clear(); }
    // Births `count` particles now, up to MaxParticles, whether playing or not.
    void Emit(int count);

    // Seconds into the current cycle.
    float Time() const { return _time; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    std::span<const Particle> Particles() const { return _particles; }
    // Copies up to out.size() live particles into `out`; returns how many it copied.
    int GetParticles(std::span<Particle> out) const;
    // Maps the simulation space to the world: the emitter's transform in local space, else identity.
    glm::mat4 SimulationToWorld() const;
    // The hits of this frame's particles on `other`, into `out` (emptied first); returns how many.
    // Filled only during OnParticleCollision.
    int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const {
        return _collisions.EventsFor(other, out);
    }

    void OnEnable() override;
    void Update() override;

private:
    void Simulate(float seconds);
    void AdvancePlayback(float seconds);
    // Emission for playback time going from `from` to `to` within one cycle.
    void EmitBetween(float from, float to);
    void Age(Particle& particle, float seconds, glm::vec3 gravity) const;
    void MoveAll(float seconds);
    // Colour and size at the particle's age.
    void Shade(Particle& particle) const;
    glm::vec3 SimulationGravity() const;
    Particle NewParticle();

    MainSettings _main;
    EmissionSettings _emission;
    ShapeSettings _shape;
    OverLifetimeSettings _overLifetime;
    CollisionSettings _collision;
    ParticleCollisions _collisions;
    std::vector<Particle> _particles;
    float _time = 0;
    float _rateCarry = 0;  // the fraction of a particle the rate owes
    bool _playing = false;
};

}  // namespace tb::particles
