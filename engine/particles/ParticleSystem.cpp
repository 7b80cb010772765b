/*
 * Runs the life of a particle system on the CPU. Each Update passes the frame time to Simulate,
 * which moves and ages the living particles, erases the dead, emits new ones if playing, and
 * finally delivers the collisions. Emission goes from AdvancePlayback, which cuts the step at
 * cycle ends, through EmitBetween to Emit, which holds the particle limit. Moving does not depend
 * on _playing, so particles fly on after a Stop that does not clear them.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ShapeSampler.h"
#include "engine/physics/PhysicsWorld.h"

namespace tb::particles {

void ParticleSystem::Play() {
    if (_playing) return;
    // Only the clock and the owed fraction start afresh; particles left from an earlier run stay
    // alive.
    _playing = true;
    _time = 0;
    _rateCarry = 0;
    // Grown once here, so that a running system does not allocate as particles come and go.
    _particles.reserve(static_cast<size_t>(std::max(0, _main.MaxParticles)));
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    _playing = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Emit(int count) {
    // With MaxParticles 1000 and 990 alive, a request for 50 births 10; the rest are dropped, not
    // postponed. A negative count births none.
    int room = std::max(0, _main.MaxParticles - ParticleCount());
    for (int i = std::min(count, room); i > 0; --i) _particles.push_back(NewParticle());
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    size_t count = std::min(out.size(), _particles.size());
    std::copy_n(_particles.begin(), count, out.begin());
    return static_cast<int>(count);
}

void ParticleSystem::OnEnable() {
    if (_main.PlayOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(GetScene().GetWorld().GetTime().DeltaTime()); }

glm::mat4 ParticleSystem::SimulationToWorld() const {
    return _main.Space == SimulationSpace::Local ? GetTransform().LocalToWorld() : glm::mat4(1);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    MoveAll(seconds);
    // Erasing before emission frees room under MaxParticles within the same step. Particles born
    // below first move in the next step.
    std::erase_if(_particles, [](const Particle& particle) { return particle.RemainingLifetime <= 0; });
    if (_playing) AdvancePlayback(seconds);
    _collisions.Deliver(GetGameObject());
}

void ParticleSystem::MoveAll(float seconds) {
    glm::vec3 gravity = SimulationGravity() * _main.GravityModifier;
    if (!_collision.Enabled) {
        for (Particle& particle : _particles) Age(particle, seconds, gravity);
        return;
    }
    auto& physics = physics::PhysicsWorld::Of(GetScene().GetWorld());
    glm::mat4 toWorld = SimulationToWorld();
    for (Particle& particle : _particles) {
        // Saved before Age moves the particle, as the collision cast needs both ends of the path.
        glm::vec3 from = particle.Position;
        Age(particle, seconds, gravity);
        _collisions.Collide(particle, from, toWorld, _collision, physics);
    }
}

void ParticleSystem::Age(Particle& particle, float seconds, glm::vec3 gravity) const {
    particle.RemainingLifetime -= seconds;
    particle.Velocity += gravity * seconds;
    // Dividing by 1 + seconds · Drag can slow a particle but never turn it around, however long
    // the step. Drag 1 over 0.5 s leaves two thirds of the velocity.
    particle.Velocity *= 1 / (1 + seconds * std::max(0.0f, _overLifetime.Drag));
    particle.Position += particle.Velocity * seconds;
    particle.Rotation += particle.AngularVelocity * seconds;
    Shade(particle);
}

void ParticleSystem::Shade(Particle& particle) const {
    float age = particle.NormalizedAge();
    particle.Color = particle.StartColor * _overLifetime.Color.Evaluate(age);
    particle.Size = particle.StartSize * _overLifetime.Size.Evaluate(age);
}

glm::vec3 ParticleSystem::SimulationGravity() const {
    glm::vec3 gravity = physics::PhysicsWorld::Of(GetScene().GetWorld()).Gravity();
    if (_main.Space == SimulationSpace::World) return gravity;
    // Undoing the emitter's rotation makes gravity point down in the world once SimulationToWorld
    // is applied, even under a tilted emitter.
    return glm::inverse(GetTransform().Rotation()) * gravity;
}

void ParticleSystem::AdvancePlayback(float seconds) {
    // The lower bound lets the loop below end: with a duration of zero, to would never shrink.
    float duration = std::max(_main.Duration, 1e-4f);
    float to = _time + seconds;
    while (to >= duration && _main.Looping) {
        // With Duration 5, _time 4.9 and a step of 0.3, this emits for 4.9 to 5, then the code
        // after the loop emits for 0 to 0.2.
        EmitBetween(_time, duration);
        _time = 0;
        to -= duration;
    }
    if (to < duration) {
        EmitBetween(_time, to);
        _time = to;
        return;
    }
    // A run that does not loop emits up to its end, then plays out its particles.
    EmitBetween(_time, duration);
    // Held at the end, later steps cover an empty range and emit nothing while the last particles
    // die.
    _time = duration;
    if (_particles.empty()) _playing = false;
}

void ParticleSystem::EmitBetween(float from, float to) {
    if (!_emission.Enabled) return;
    for (const Burst& burst : _emission.Bursts) {
        // The start counts and the end does not, so a burst on the border of two steps fires once,
        // and one at Time 0 fires in each cycle.
        if (burst.Time >= from && burst.Time < to) Emit(burst.Count);
    }
    // At 10 per second, a step of 0.25 s owes 2.5: two are born and 0.5 is carried, so the next
    // such step births three.
    _rateCarry += _emission.RateOverTime * (to - from);
    int due = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(due);
    Emit(due);
}

Particle ParticleSystem::NewParticle() {
    Random& random = GetScene().GetWorld().GetRandom();
    // The shape gives the start and the way out in the emitter's axes.
    auto [position, direction] = ShapeSampler::Sample(_shape, random);
    if (_main.Space == SimulationSpace::World) {
        // World-space particles are placed by the emitter only at birth and do not follow it
        // later; local ones keep the emitter's axes.
        direction = GetTransform().Rotation() * direction;
        position = GetTransform().Position() + GetTransform().Rotation() * position;
    }
    Particle particle;
    particle.Position = position;
    particle.Velocity = direction * _main.StartSpeed.Pick(random);
    particle.StartSize = _main.StartSize.Pick(random);
    particle.StartLifetime = particle.RemainingLifetime = _main.StartLifetime.Pick(random);
    particle.Rotation = _main.StartRotation.Pick(random);
    particle.AngularVelocity = _overLifetime.AngularVelocity.Pick(random);
    particle.StartColor = _main.StartColor.Pick(random);
    // Sets Color and Size for age 0, since the particle can be drawn before its first Age.
    Shade(particle);
    return particle;
}

}  // namespace tb::particles
