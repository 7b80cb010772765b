#include "CodeBase/Gameplay/Tools/StateDrivenCamera.h"

#include <stdexcept>
#include <string>

#include "engine/camera/Animator.h"
#include "engine/task/OperationCanceled.h"
#include "engine/task/Wait.h"

namespace Pomrel::Gameplay::Camera {
namespace {

// The time the flow gives the blend from the picture to the ball.
constexpr float kBlendToBallSeconds = 2.7f;

}  // namespace

StateDrivenCamera::StateDrivenCamera(const Settings& settings)
    : Animator(settings.Animator),
      PlayerFollowState(tb::camera::Animator::StringToHash("PlayerFollow")),
      ShowFullPictureState(tb::camera::Animator::StringToHash("ShowFullPicture")),
      _previewDelay(settings.PreviewDelay) {}

void StateDrivenCamera::ShowFullPicture() { Play(ShowFullPictureState); }

void StateDrivenCamera::PlayerFollow() { Play(PlayerFollowState); }

tb::task::Task<> StateDrivenCamera::ShowPicturePreview() { return Preview(*this, _previewDelay); }

// Static, with a weak reference: the frame must not keep a `this` that a scene change may free.
tb::task::Task<> StateDrivenCamera::Preview(tb::WeakRef<StateDrivenCamera> self, float delay) {
    co_await tb::task::Delay(delay);
    Alive(self).PlayerFollow();
    co_await tb::task::Delay(kBlendToBallSeconds);
    Alive(self);
}

StateDrivenCamera& StateDrivenCamera::Alive(const tb::WeakRef<StateDrivenCamera>& self) {
    if (!self) throw tb::task::OperationCanceled();
    return *self;
}

void StateDrivenCamera::Play(int stateHash) {
    tb::camera::Animator* animator = Animator.Get();
    if (!animator) throw std::logic_error("StateDrivenCamera on '" + Name() + "' has no camera animator");
    animator->Play(stateHash);
}

}  // namespace Pomrel::Gameplay::Camera
