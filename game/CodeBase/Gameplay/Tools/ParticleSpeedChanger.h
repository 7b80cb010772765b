#pragma once

#include <optional>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/task/Task.h"

namespace tb::particles {
class ParticleSystem;
}
namespace tb::physics {
class Rigidbody;
}

namespace Pomrel::Gameplay {

// Gives the particle systems below it a start speed that follows the ball's: at each enabling it
// sets them one by one, seven frames apart, from _particleSpeedMin (ball's squared speed at or below
// _speedMin) up to each system's authored speed (at or above _speedMax).
class ParticleSpeedChanger : public tb::Component {
public:
    struct Settings {
        tb::physics::Rigidbody* BallRb = nullptr;
        float SpeedMin = 0;  // squared speeds, units² per second²
        float SpeedMax = 0;
        float ParticleSpeedMin = 0;
    };

    explicit ParticleSpeedChanger(const Settings& settings);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // One pass over the systems; ends silently when cancelled.
    tb::task::Task<> ChangeSpeedAsync(tb::CancellationToken cancellationToken);
    // The start speed for a ball at squared speed `squaredSpeed`, given a system's authored speed.
    float SpeedFor(float squaredSpeed, float maxSpeed) const;

private:
    tb::WeakRef<tb::physics::Rigidbody> _ballRb;
    float _speedMin;
    float _speedMax;
    float _particleSpeedMin;
    std::vector<tb::WeakRef<tb::particles::ParticleSystem>> _particles;
    std::vector<float> _maxSpeed;
    std::optional<tb::CancellationSource> _cancellationTokenSource;
};

}  // namespace Pomrel::Gameplay
