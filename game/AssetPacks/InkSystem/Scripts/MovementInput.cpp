/*
 * Eases a transform's rotation towards a direction flattened onto the ground plane.
 */
#include "AssetPacks/InkSystem/Scripts/MovementInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void MovementInput::Update() {
    if (!blockRotationPlayer) TurnTowards(GetTransform(), MoveDirection);
}

void MovementInput::RotateToCamera(tb::Transform& transform) {
    if (tb::GameObject* camera = cam.Get()) TurnTowards(transform, camera->GetTransform().Forward());
}

void MovementInput::TurnTowards(tb::Transform& transform, glm::vec3 direction) const {
    glm::vec3 flat(direction.x, 0, direction.z);
    // A direction shorter than 0.0001 on the plane gives no heading, so the rotation stays.
    if (glm::dot(flat, flat) < 1e-8f) return;
    // At 0.1, a 90 degree gap closes by 9 degrees, then 8.1, whatever the frame time.
    transform.SetRotation(glm::slerp(transform.Rotation(), tb::LookRotation(flat), desiredRotationSpeed));
}
