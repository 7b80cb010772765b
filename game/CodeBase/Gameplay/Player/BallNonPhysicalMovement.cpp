/*
 * Moves an object from the stick without a rigid body. Each frame reads a unit direction, eases
 * the velocity towards it and translates in world space, then turns to face it. ReadInput must
 * come first, because Move and Turn both work from inputDirection.
 */
#include "CodeBase/Gameplay/Player/BallNonPhysicalMovement.h"

#include <algorithm>

#include "CodeBase/Gameplay/Services/InputService.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Pomrel::Gameplay::Player {

namespace {

// Critically damped smoothing of `current` towards `target`, with `current` as its own rate state
// and no speed limit; never passes the target.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, float smoothTime, float deltaTime) {
    float omega = 2 / std::max(0.0001f, smoothTime);
    float x = omega * deltaTime;
    // Approximates exp(-x) by a polynomial: x = 1 gives 1 / 2.715, about 0.368.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 c = current - target;
    glm::vec3 result = target + (c + (current + omega * c) * deltaTime) * e;
    // A positive dot product means the result lies beyond the target: from 0 towards 10, a result
    // of 11 gives 10 * 1, so 10 is returned.
    return glm::dot(target - current, result - target) > 0 ? target : result;
}

}  // namespace

void BallNonPhysicalMovement::Update() {
    float deltaTime = GetScene().GetWorld().GetTime().DeltaTime();
    ReadInput();
    Move(deltaTime);
    Turn(deltaTime);
}

void BallNonPhysicalMovement::ReadInput() {
    glm::vec2 m = _inputService->Move();
    glm::vec3 v(m.x, 0, m.y);
    float length = glm::length(v);
    // How far the stick is pushed is dropped: (0.3, 0.4) becomes (0.6, 0, 0.8). Near zero the
    // division is skipped and the direction is zero.
    inputDirection = length > 0.00001f ? v / length : glm::vec3(0);
}

void BallNonPhysicalMovement::Move(float deltaTime) {
    bool released = glm::dot(inputDirection, inputDirection) < 1e-10f;
    glm::vec3 target = released ? glm::vec3(0) : inputDirection * Speed;
    float smoothTime = released ? DecelerationTime : AccelerationTime;
    currentVelocity = SmoothDamp(currentVelocity, target, smoothTime, deltaTime);
    GetTransform().Translate(currentVelocity * deltaTime, tb::Space::World);
}

void BallNonPhysicalMovement::Turn(float deltaTime) {
    // A released stick has no direction to face, so the last heading is kept.
    if (glm::dot(inputDirection, inputDirection) < 1e-10f) return;
    glm::quat towards = tb::LookRotation(inputDirection, tb::kUp);
    // A speed of 10 over 0.016 s covers 0.16 of the remaining turn; the clamp stops a long frame
    // from turning past it.
    float t = std::clamp(RotationSpeed * deltaTime, 0.0f, 1.0f);
    GetTransform().SetRotation(glm::slerp(GetTransform().Rotation(), towards, t));
}

}  // namespace Pomrel::Gameplay::Player
