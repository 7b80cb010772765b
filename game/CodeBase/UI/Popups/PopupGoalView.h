#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "CodeBase/UI/Popups/Popup.h"
#include "engine/core/WeakRef.h"
#include "engine/task/Task.h"

namespace tb::ui {
class Image;
class Text;
}  // namespace tb::ui
namespace Pomrel::Game {
class SceneEntryPoint;
class SignalBus;
}  // namespace Pomrel::Game
namespace Pomrel::Gameplay::Camera {
class StateDrivenCamera;
}
namespace Pomrel::UI::HUD {
class HudManager;
}

namespace Pomrel::UI::Popups {

// The level's opening window: the level line and the picture to paint. Its go button starts the
// camera's picture preview and, once the preview is over, the game; the button's scene wiring also
// hides this popup.
class PopupGoalView : public Popup {
public:
    // Authored.
    struct Settings {
        tb::ui::Image* GoalImg = nullptr;
        tb::ui::Text* LevelText = nullptr;
    };

    explicit PopupGoalView(const Settings& settings);

    void Construct(Gameplay::Camera::StateDrivenCamera& stateDrivenCamera, Game::SceneEntryPoint& entryPoint,
                   HUD::HudManager& hudManager, Game::SignalBus& signalBus);

    // Takes a GoalPayload; anything else is an ArgumentError for "payload" and shows nothing.
    void Show(const std::any& payload) override;
    using Popup::Show;

    // Bound to the go button: the preview starts, and PopupGoalGoButtonClicked is raised at once.
    void ShowLevelPreview();

    static std::string LevelLine(int32_t level);

private:
    tb::task::Task<> ShowLevelPreviewAsync();

    tb::WeakRef<tb::ui::Image> _goalImg;
    tb::WeakRef<tb::ui::Text> _levelText;
    tb::WeakRef<Gameplay::Camera::StateDrivenCamera> _stateDrivenCam;
    tb::WeakRef<Game::SceneEntryPoint> _entryPoint;
    Game::SignalBus* _signalBus = nullptr;
};

}  // namespace Pomrel::UI::Popups
