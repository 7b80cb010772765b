#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/task/Task.h"

namespace tb::particles {
class ParticleSystem;
}
namespace Pomrel::Game {
class HapticPlayer;
}

namespace Pomrel::Gameplay::Player {

// Plays the landing splash, with a light haptic tap, at the ball's first touch-down after it was
// placed: a contact plays the armed splash and disarms it; re-arming takes back the splash played
// last, and leaves a splash that is still armed as it is. The ball's view re-arms it at every drop.
// Sits on the ball, whose contacts it receives.
class Crutch : public tb::Component {
public:
    // `particlesOnFall` is the splash armed at scene start.
    explicit Crutch(tb::particles::ParticleSystem* particlesOnFall = nullptr);

    void Construct(Game::HapticPlayer& hapticPlayer) { _hapticPlayer = &hapticPlayer; }

    void EnableDroplets();
    // Re-arms after one second of game time, as a routine of this component: it stops when the ball goes
    // inactive or is destroyed.
    tb::task::Task<> EnableDropletsRoutine();

    void OnCollisionEnter(const tb::Collision& collision) override;

private:
    tb::task::Task<> ReArmAfterASecond();

    tb::WeakRef<tb::particles::ParticleSystem> _particlesOnFall;
    tb::WeakRef<tb::particles::ParticleSystem> _particleSystem2;
    Game::HapticPlayer* _hapticPlayer = nullptr;
};

}  // namespace Pomrel::Gameplay::Player
