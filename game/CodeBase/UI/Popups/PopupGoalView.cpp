#include "CodeBase/UI/Popups/PopupGoalView.h"

#include <stdexcept>
#include <utility>

#include "CodeBase/Game/EventBusEvents/PopupGoalGoButtonClicked.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Tools/StateDrivenCamera.h"
#include "CodeBase/UI/Popups/ArgumentError.h"
#include "CodeBase/UI/Popups/PopupPayloads.h"
#include "engine/task/StartTask.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Pomrel::UI::Popups {
namespace {

// For references the flow can't go on without: returns the target, or throws a logic_error that
// names it through `what`.
template <class T>
T& Alive(const tb::WeakRef<T>& ref, const char* what) {
    if (T* target = ref.Get()) return *target;
    throw std::logic_error(std::string("the goal popup's ") + what + " is gone");
}

}  // namespace

PopupGoalView::PopupGoalView(const Settings& settings)
    : _goalImg(settings.GoalImg), _levelText(settings.LevelText) {}

void PopupGoalView::Construct(Gameplay::Camera::StateDrivenCamera& stateDrivenCamera,
                              Game::SceneEntryPoint& entryPoint, HUD::HudManager&, Game::SignalBus& signalBus) {
    _stateDrivenCam = stateDrivenCamera;
    _entryPoint = entryPoint;
    _signalBus = &signalBus;
}

// Only the number is coloured; the word before it keeps the text's own colour.
std::string PopupGoalView::LevelLine(int32_t level) {
    return "Level <color=yellow>" + std::to_string(level) + "</color>";
}

void PopupGoalView::Show(const std::any& payload) {
    const auto* goal = std::any_cast<GoalPayload>(&payload);
    if (!goal) throw ArgumentError("Invalid payload type. Expected Tuple<int, Sprite>.", "payload");
    Popup::Show();
    if (tb::ui::Text* text = _levelText.Get()) text->SetText(LevelLine(goal->first));
    if (tb::ui::Image* image = _goalImg.Get()) image->SetSprite(goal->second);
    // The picture in view under its goal, as the preview expects, whatever the level before left it on.
    if (Gameplay::Camera::StateDrivenCamera* camera = _stateDrivenCam.Get()) camera->ShowFullPicture();
}

void PopupGoalView::ShowLevelPreview() {
    // Tied to this view: it runs on while the popup is hidden and ends with the view.
    tb::task::StartTask(*this, ShowLevelPreviewAsync()).Forget();
    _signalBus->Raise<Game::PopupGoalGoButtonClicked>();
}

// Stopped with the level it opens: left during the preview (a reload), the level never starts.
tb::task::Task<> PopupGoalView::ShowLevelPreviewAsync() {
    tb::CancellationToken level = Alive(_entryPoint, "level flow").LevelToken();
    co_await Alive(_stateDrivenCam, "camera").ShowPicturePreview(std::move(level));
    Alive(_entryPoint, "level flow").StartGame();
}

}  // namespace Pomrel::UI::Popups
