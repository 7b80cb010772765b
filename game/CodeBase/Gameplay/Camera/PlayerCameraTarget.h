#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace tb {
class GameObject;
class Transform;
}  // namespace tb

namespace Pomrel::Gameplay::Camera {

// The point the ball-following camera tracks: under or over the ball, at its own height, so the
// camera follows the ball across the picture but not up and down as it drops and bounces.
class PlayerCameraTarget : public tb::Component {
public:
    // Authored: the ball.
    explicit PlayerCameraTarget(tb::Transform& ballTransform);

    void LateUpdate() override;

private:
    tb::WeakRef<tb::GameObject> _ballTransform;
};

}  // namespace Pomrel::Gameplay::Camera
