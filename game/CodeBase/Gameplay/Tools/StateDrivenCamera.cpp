#include "CodeBase/Gameplay/Tools/StateDrivenCamera.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/camera/Animator.h"
#include "engine/task/StartTask.h"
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

// Tied to this component: destroyed meanwhile, the preview ends as cancelled without resuming.
tb::task::Task<> StateDrivenCamera::ShowPicturePreview(tb::CancellationToken level) {
    return tb::task::StartTask(*this, Preview(std::move(level)));
}

tb::task::Task<> StateDrivenCamera::Preview(tb::CancellationToken level) {
    co_await tb::task::Delay(_previewDelay, level);
    PlayerFollow();
    co_await tb::task::Delay(kBlendToBallSeconds, level);
}

void StateDrivenCamera::Play(int stateHash) {
    tb::camera::Animator* animator = Animator.Get();
    if (!animator) throw std::logic_error("StateDrivenCamera on '" + Name() + "' has no camera animator");
    animator->Play(stateHash);
}

}  // namespace Pomrel::Gameplay::Camera
