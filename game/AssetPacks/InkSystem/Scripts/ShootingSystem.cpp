/*
 * Drives a paint gun from the held pointer: each Update turns the character, triggers the recoil
 * effects, starts or stops the ink and eases the body's pitch. Start looks up the movement input
 * and the impulse source; every reference is tested before use, so an absent one is skipped.
 * Recoil moves the body's local position while the pitch sets its local rotation, so neither
 * overwrites the other.
 */
#include "AssetPacks/InkSystem/Scripts/ShootingSystem.h"

#include <algorithm>
#include <cmath>

#include "AssetPacks/InkSystem/Scripts/FreeLookCamera.h"
#include "AssetPacks/InkSystem/Scripts/MovementInput.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pointer.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kMaxPitch = 25;
constexpr float kPitchShare = 0.3f;
}  // namespace

float ShootingSystem::RemapCamera(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

float ShootingSystem::EasePitch(float current, float target) {
    float t = target - current;
    // Wraps the difference into 0 to 360, and the next line turns the long way round into the
    // short one. From 350 to 10 the difference -340 becomes 20 and the result is 356; from 10 to
    // 350 it becomes 340, then -20, and the result is 4.
    t = std::clamp(t - std::floor(t / 360) * 360, 0.0f, 360.0f);
    if (t > 180) t -= 360;
    return current + t * kPitchShare;
}

void ShootingSystem::Start() {
    input = GetComponent<MovementInput>();
    if (FreeLookCamera* camera = freeLookCamera.Get())
        impulseSource = camera->GetComponent<tb::camera::ImpulseSource>();
}

void ShootingSystem::Update() {
    const tb::Pointer& pointer = GetScene().GetWorld().GetPointer();
    bool aiming = pointer.Held();
    if (MovementInput* movement = input.Get()) movement->blockRotationPlayer = aiming;
    if (aiming) {
        VisualPolish();
        if (MovementInput* movement = input.Get()) movement->RotateToCamera(GetTransform());
    }
    if (tb::particles::ParticleSystem* ink = inkParticle.Get()) {
        if (pointer.PressedThisFrame())
            ink->Play();
        else if (pointer.ReleasedThisFrame())
            ink->Stop();
    }
    UpdatePitch(aiming);
}

tb::Transform* ShootingSystem::TransformOf(const tb::WeakRef<tb::GameObject>& object) {
    tb::GameObject* found = object.Get();
    return found ? &found->GetTransform() : nullptr;
}

void ShootingSystem::UpdatePitch(bool aiming) {
    tb::Transform* body = TransformOf(parentController);
    if (!body) return;
    glm::vec3 euler = body->LocalEulerAngles();
    FreeLookCamera* camera = freeLookCamera.Get();
    // The middle of the axis, 0.5, gives a level body; 0.75 gives 12.5 degrees.
    float target = aiming && camera ? RemapCamera(camera->VerticalAxisValue, 0, 1, -kMaxPitch, kMaxPitch) : 0;
    body->SetLocalEulerAngles({EasePitch(euler.x, target), euler.y, euler.z});
}

void ShootingSystem::VisualPolish() {
    // Kick takes the current position as the rest position, so it must not start while a tween is
    // still moving the body, or the body would settle out of place.
    if (tb::Transform* body = TransformOf(parentController); body && !tb::tween::Tweens::IsTweening(*body)) {
        Kick(*body);
        if (tb::camera::ImpulseSource* shake = impulseSource.Get()) shake->GenerateImpulse();
    }
    if (tb::Transform* nozzle = TransformOf(splatGunNozzle); nozzle && !tb::tween::Tweens::IsTweening(*nozzle))
        tb::tween::TransformTweens::PunchScale(*nozzle, glm::vec3(0, 0.6666667f, 0.6666667f), 0.15f, 10, 1);
}

void ShootingSystem::Kick(tb::Transform& body) {
    glm::vec3 rest = body.LocalPosition();
    // The return starts only on completion, as both tweens move the same position; rest is
    // captured by value because Kick has returned by then.
    tb::tween::TransformTweens::LocalMove(body, rest + glm::vec3(0, 0, -0.2f), 0.03f).OnComplete([&body, rest] {
        tb::tween::TransformTweens::LocalMove(body, rest, 0.1f).SetEase(tb::tween::Ease::OutSine);
    });
}
