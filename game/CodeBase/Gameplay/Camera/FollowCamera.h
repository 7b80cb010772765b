#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"

namespace tb::camera {
class VirtualCamera;
}
namespace Pomrel::Gameplay::Player {
class BallViewController;
class Player;
}  // namespace Pomrel::Gameplay::Player

namespace Pomrel::Gameplay::Camera {

// Widens the ball-following camera's lens while the ball looks bigger than its own size and narrows
// it again after: every frame a 2 s ease of the field of view starts from where it is towards 70 or
// 45 degrees, so the lens glides and never overshoots. A paused ease holds it where it is.
class FollowCamera : public tb::Component {
public:
    static constexpr float NarrowFieldOfView = 45;
    static constexpr float WideFieldOfView = 70;
    static constexpr float EaseSeconds = 2;

    // Authored: the virtual camera on the same object.
    explicit FollowCamera(tb::camera::VirtualCamera& virtualCamera);

    void Construct(Player::Player& player);

    // Wide for a ball of size above 1, narrow otherwise.
    static float TargetFieldOfView(float size) { return size > 1 ? WideFieldOfView : NarrowFieldOfView; }

    // The ease started last; while a holder keeps it paused, no new one starts.
    const tb::tween::Tween& LensEase() const { return _tween; }

    void LateUpdate() override;

private:
    tb::WeakRef<tb::camera::VirtualCamera> _virtualCamera;
    tb::WeakRef<Player::BallViewController> _bvc;
    tb::tween::Tween _tween;
};

}  // namespace Pomrel::Gameplay::Camera
