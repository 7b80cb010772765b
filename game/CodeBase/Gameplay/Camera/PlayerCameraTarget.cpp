/*
 * Each late update copies the ball's X and Z to its own object and writes its own Y back; once the
 * ball is gone, the object stays where it was.
 */
#include "CodeBase/Gameplay/Camera/PlayerCameraTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Pomrel::Gameplay::Camera {

PlayerCameraTarget::PlayerCameraTarget(tb::Transform& ballTransform) : _ballTransform(ballTransform.GetGameObject()) {}

void PlayerCameraTarget::LateUpdate() {
    tb::GameObject* ball = _ballTransform.Get();
    if (!ball) return;
    glm::vec3 at = ball->GetTransform().Position();
    GetTransform().SetPosition({at.x, GetTransform().Position().y, at.z});
}

}  // namespace Pomrel::Gameplay::Camera
