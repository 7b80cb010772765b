#include "CodeBase/Gameplay/Camera/FollowCamera.h"

#include "CodeBase/Gameplay/Player/Player.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/tween/Tweens.h"

namespace Pomrel::Gameplay::Camera {

FollowCamera::FollowCamera(tb::camera::VirtualCamera& virtualCamera) : _virtualCamera(virtualCamera) {}

void FollowCamera::Construct(Player::Player& player) { _bvc = player.ViewController(); }

void FollowCamera::LateUpdate() {
    Player::BallViewController* bvc = _bvc.Get();
    tb::camera::VirtualCamera* camera = _virtualCamera.Get();
    if (!bvc || !camera) return;
    float target = TargetFieldOfView(bvc->CurrentSize());
    if (_tween.IsActive() && !_tween.IsPlaying()) return;
    // Earlier eases run on to their ends; the newest one's write stands each frame. Accessors that hold
    // only the camera fit in place, so a steady frame allocates nothing for its ease.
    _tween = tb::tween::Tweens::To(
        *camera, [camera] { return camera->FieldOfView(); }, [camera](float degrees) { camera->SetFieldOfView(degrees); },
        target, EaseSeconds);
}

}  // namespace Pomrel::Gameplay::Camera
