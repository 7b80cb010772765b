#pragma once

#include "engine/di/LifetimeScope.h"

namespace tb::render {
class Camera;
}
namespace Pomrel::Gameplay::Player {
class Player;
}
namespace Pomrel::UI::HUD {
class HudManager;
}
namespace Pomrel::UI::Popups {
class PopupManager;
}

namespace Pomrel::Scene {

class BoardFlow;
class BoardSegments;

// The board scene's own scope, under the game-wide one: its flow and segment set, the ball's
// installer, the main camera, the HUD root and the popup manager as scene components, and the haptic
// player as the scene's single instance. The scene's other injected objects (the ball's parts, the HUD
// and the popups, the built-in player) are on its list of objects to inject.
class BoardSceneScope : public tb::di::LifetimeScope {
public:
    // Scene data.
    struct Settings {
        BoardFlow* Flow = nullptr;
        BoardSegments* Segments = nullptr;
        Gameplay::Player::Player* Player = nullptr;
        tb::render::Camera* MainCamera = nullptr;
        UI::HUD::HudManager* HudManager = nullptr;
        UI::Popups::PopupManager* PopupManager = nullptr;
    };

    explicit BoardSceneScope(const Settings& settings) : _settings(settings) {}

protected:
    void Configure(tb::di::ContainerBuilder& builder) override;

private:
    Settings _settings;
};

}  // namespace Pomrel::Scene
