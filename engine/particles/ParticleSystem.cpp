#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace tb::particles {

void ParticleSystem::Play() {
    if (_playing) return;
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

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    glm::vec3 gravity = physics::PhysicsWorld::Of(GetScene().GetWorld()).Gravity();
    for (Particle& particle : _particles) {
        particle.RemainingLifetime -= seconds;
        particle.Velocity += gravity * (_main.GravityModifier * seconds);
        particle.Position += particle.Velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.RemainingLifetime <= 0; });
    if (_playing) AdvancePlayback(seconds);
}

void ParticleSystem::AdvancePlayback(float seconds) {
    float duration = std::max(_main.Duration, 1e-4f);
    float to = _time + seconds;
    while (to >= duration && _main.Looping) {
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
    _time = duration;
    if (_particles.empty()) _playing = false;
}

void ParticleSystem::EmitBetween(float from, float to) {
    if (!_emission.Enabled) return;
    for (const Burst& burst : _emission.Bursts) {
        if (burst.Time >= from && burst.Time < to) Emit(burst.Count);
    }
    _rateCarry += _emission.RateOverTime * (to - from);
    int due = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(due);
    Emit(due);
}

Particle ParticleSystem::NewParticle() {
    glm::vec3 direction = RandomDirection();
    Particle particle;
    particle.Position = GetTransform().Position() + direction * _shape.Radius;
    particle.Velocity = direction * _main.StartSpeed;
    particle.Color = _main.StartColor;
    particle.Size = _main.StartSize;
    particle.StartLifetime = _main.StartLifetime;
    particle.RemainingLifetime = _main.StartLifetime;
    return particle;
}

glm::vec3 ParticleSystem::RandomDirection() {
    Random& random = GetScene().GetWorld().GetRandom();
    // Uniform over the cone's cap: cos θ uniform between cos(Angle) and 1.
    float cosAngle = std::cos(glm::radians(std::clamp(_shape.Angle, 0.0f, 180.0f)));
    float cosTheta = 1 - random.Value() * (1 - cosAngle);
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = random.Range(0.0f, glm::two_pi<float>());
    glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    return GetTransform().Rotation() * local;
}

}  // namespace tb::particles
