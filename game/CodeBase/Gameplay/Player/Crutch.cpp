/*
 * Passes one particle system between an armed slot and a spent slot, so that a contact plays it
 * once and it stays silent until re-armed.
 */
#include "CodeBase/Gameplay/Player/Crutch.h"

#include "CodeBase/Game/HapticPlayer.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/task/StartRoutine.h"
#include "engine/task/Wait.h"

namespace Pomrel::Gameplay::Player {

Crutch::Crutch(tb::particles::ParticleSystem* particlesOnFall) : _particlesOnFall(particlesOnFall) {}

// Re-arming before any splash was played would otherwise disarm the one armed at scene start.
void Crutch::EnableDroplets() {
    if (_particleSystem2) _particlesOnFall = _particleSystem2;
}

tb::task::Task<> Crutch::EnableDropletsRoutine() { return tb::task::StartRoutine(*this, ReArmAfterASecond()); }

tb::task::Task<> Crutch::ReArmAfterASecond() {
    co_await tb::task::Delay(1);
    EnableDroplets();
}

void Crutch::OnCollisionEnter(const tb::Collision&) {
    tb::particles::ParticleSystem* splash = _particlesOnFall.Get();
    if (!splash) return;
    splash->GetTransform().SetPosition(GetTransform().Position());
    splash->Play();
    _particleSystem2 = splash;
    // Later contacts, such as bounces, find the slot empty and return early, without a haptic tap
    // either, until EnableDroplets refills it.
    _particlesOnFall = {};
    _hapticPlayer->PlayLightFeedback();
}

}  // namespace Pomrel::Gameplay::Player
