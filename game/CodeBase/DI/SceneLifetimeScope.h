#pragma once

#include "engine/di/LifetimeScope.h"

namespace tb::render {
class Camera;
}
namespace Pomrel::Game {
class SceneEntryPoint;
}
namespace Pomrel::Gameplay::Camera {
class StateDrivenCamera;
}
namespace Pomrel::Gameplay::Player {
class Player;
}
namespace Pomrel::Gameplay::Rules {
class Rules;
}
namespace Pomrel::UI::HUD {
class HudManager;
}
namespace Pomrel::UI::Popups {
class PopupManager;
}

namespace Pomrel::DI {

// The game scene's scope, under the game-wide one: the level flow, the ball's installer, the haptic
// player (the scene's single instance), the main camera, the two completion rules, the state-driven
// camera, popups, the HUD, and the win popup adapter as an entry point built with the Rules' own image
// rule. The scene's other injected objects are on its list of objects to inject.
class SceneLifetimeScope : public tb::di::LifetimeScope {
public:
    // Scene data.
    struct Settings {
        Gameplay::Player::Player* Player = nullptr;
        tb::render::Camera* MainCamera = nullptr;
        Gameplay::Rules::Rules* Rules = nullptr;
        Gameplay::Camera::StateDrivenCamera* StateDrivenCamera = nullptr;
        Game::SceneEntryPoint* SceneEntryPoint = nullptr;
        UI::Popups::PopupManager* PopupManager = nullptr;
        UI::HUD::HudManager* HudManager = nullptr;
    };

    explicit SceneLifetimeScope(const Settings& settings) : _settings(settings) {}

protected:
    void Configure(tb::di::ContainerBuilder& builder) override;

private:
    Settings _settings;
};

}  // namespace Pomrel::DI
