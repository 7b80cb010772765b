#pragma once

#include "engine/di/LifetimeScope.h"

namespace tb::render {
class Camera;
}
namespace Pomrel::Gameplay::Player {
class Player;
}

namespace Pomrel::Scene {

class BoardFlow;
class BoardSegments;

// The board scene's own scope, under the game-wide one: its flow and segment set, the ball's
// installer and the main camera as scene components, and the haptic player as the scene's single
// instance. The scene's other injected objects (the ball's parts, the HUD, the built-in player) are
// on its list of objects to inject.
class BoardSceneScope : public tb::di::LifetimeScope {
public:
    // Scene data.
    struct Settings {
        BoardFlow* Flow = nullptr;
        BoardSegments* Segments = nullptr;
        Gameplay::Player::Player* Player = nullptr;
        tb::render::Camera* MainCamera = nullptr;
    };

    explicit BoardSceneScope(const Settings& settings) : _settings(settings) {}

protected:
    void Configure(tb::di::ContainerBuilder& builder) override;

private:
    Settings _settings;
};

}  // namespace Pomrel::Scene
