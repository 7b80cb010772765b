#include "CodeBase/Gameplay/Player/Crutch.h"

#include "CodeBase/Game/HapticPlayer.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/task/StartRoutine.h"
#include "engine/task/Wait.h"

namespace Pomrel::Gameplay::Player {

tb::task::Task<> Crutch::EnableDropletsRoutine() { return tb::task::StartRoutine(*this, ReArmAfterASecond()); }

tb::task::Task<> Crutch::ReArmAfterASecond() {
    co_await tb::task::Delay(1);
    EnableDroplets();
}

void Crutch::OnCollisionEnter(const tb::Collision&) {
    if (!_particlesOnFall) return;
    _particlesOnFall->GetTransform().SetPosition(GetTransform().Position());
    _particlesOnFall->Play();
    _particleSystem2 = _particlesOnFall;
    _particlesOnFall = nullptr;
    _hapticPlayer->PlayLightFeedback();
}

}  // namespace Pomrel::Gameplay::Player
