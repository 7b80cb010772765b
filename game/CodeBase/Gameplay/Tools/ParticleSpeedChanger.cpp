/*
 * Records the particle systems and their authored top start speeds on waking, then on each
 * enabling starts one asynchronous pass that rescales them to the ball's speed. Awake has to run
 * before the pass, which walks the lists it fills; OnDisable stops a pass still under way.
 */
#include "CodeBase/Gameplay/Tools/ParticleSpeedChanger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/task/Wait.h"

namespace Pomrel::Gameplay {

namespace {
constexpr int kFramesBetweenSystems = 7;
}

ParticleSpeedChanger::ParticleSpeedChanger(const Settings& settings)
    : _ballRb(settings.BallRb),
      _speedMin(settings.SpeedMin),
      _speedMax(settings.SpeedMax),
      _particleSpeedMin(settings.ParticleSpeedMin) {}

void ParticleSpeedChanger::Awake() {
    for (auto* system : GetGameObject().GetComponentsInChildren<tb::particles::ParticleSystem>(true)) {
        _particles.emplace_back(system);
        // Pushed together with the system so both lists share an index, and read before a pass
        // overwrites StartSpeed.
        _maxSpeed.push_back(system->Main().StartSpeed.Max);
    }
}

void ParticleSpeedChanger::OnEnable() {
    // A cancelled source stays cancelled, so each enabling needs a new one.
    _cancellationTokenSource.emplace();
    ChangeSpeedAsync(_cancellationTokenSource->Token()).Forget();
}

void ParticleSpeedChanger::OnDisable() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
}

float ParticleSpeedChanger::SpeedFor(float squaredSpeed, float maxSpeed) const {
    // With limits 4 and 24, a squared speed of 14 gives t = 0.5; a particle minimum of 1 and an
    // authored 5 then yield 3. Equal limits would divide by zero, so t is 0.
    float t = _speedMax == _speedMin ? 0 : std::clamp((squaredSpeed - _speedMin) / (_speedMax - _speedMin), 0.0f, 1.0f);
    return _particleSpeedMin + (maxSpeed - _particleSpeedMin) * t;
}

tb::task::Task<> ParticleSpeedChanger::ChangeSpeedAsync(tb::CancellationToken cancellationToken) {
    // Disabling or destroying this component cancels the token first, so `this` is alive whenever the
    // pass resumes; a cancelled wait ends the forgotten pass silently.
    for (size_t i = 0; i < _particles.size(); ++i) {
        tb::physics::Rigidbody* ball = _ballRb.Get();
        tb::particles::ParticleSystem* system = _particles[i].Get();
        if (ball && system) {
            glm::vec3 v = ball->Velocity();
            system->Main().StartSpeed = SpeedFor(glm::dot(v, v), _maxSpeed[i]);
        }
        co_await tb::task::DelayFrames(kFramesBetweenSystems, cancellationToken);
    }
}

}  // namespace Pomrel::Gameplay
