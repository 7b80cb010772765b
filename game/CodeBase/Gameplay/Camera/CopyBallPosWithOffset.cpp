/*
 * Each frame places its own object half the ball's X scale below the ball's centre, plus the
 * offset, or leaves it where it is when the ball is gone or too fast.
 */
#include "CodeBase/Gameplay/Camera/CopyBallPosWithOffset.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Pomrel::Gameplay::Camera {

CopyBallPosWithOffset::CopyBallPosWithOffset(const Settings& settings)
    : _ballBody(settings.BallBody),
      _offset(settings.Offset),
      _ignoreIfSmallSpeed(settings.IgnoreIfSmallSpeed),
      _smallSpeedThreshold(settings.SmallSpeedThreshold) {}

void CopyBallPosWithOffset::Update() {
    tb::physics::Rigidbody* body = _ballBody.Get();
    if (!body) return;
    glm::vec3 velocity = body->Velocity();
    // Both sides are squared to spare a root: a threshold of 2 is compared as 4. Returning here
    // leaves the last position standing.
    if (_ignoreIfSmallSpeed && glm::dot(velocity, velocity) > _smallSpeedThreshold * _smallSpeedThreshold) return;
    const tb::Transform& ball = body->GetTransform();
    glm::vec3 at = ball.Position();
    GetTransform().SetPosition(
        {at.x + _offset.x, at.y - ball.LocalScale().x * 0.5f + _offset.y, at.z + _offset.z});
}

}  // namespace Pomrel::Gameplay::Camera
