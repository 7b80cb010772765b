#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tb::input {
class InputSystem;
}
namespace Pomrel::Game {
class SceneEntryPoint;
}
namespace Pomrel::Gameplay::Player {
class Player;
}

namespace Pomrel::Scene {

// A built-in player for demos and tests: it presses the goal popup's go button and the win popup's
// continue button through the pointer, as a finger would, and while the ball is on it steers through
// the virtual stick, as the on-screen joystick does, sweeping the current segment's extent in lanes
// until the segment is painted, each further sweep shifted by half a lane; it lets go of the stick
// when the ball is switched off.
class AutoPlayer : public tb::Component {
public:
    // Authored.
    struct Settings {
        // Where the ball's centre can go: the board less the ball's radius, in world XZ.
        glm::vec2 AreaMin{0};
        glm::vec2 AreaMax{0};
        // Distance between lanes; less than the painted stripe's width.
        float LaneSpacing = 1;
        // How close to a turning point counts as there.
        float ArriveDistance = 0.1f;
    };

    explicit AutoPlayer(const Settings& settings) : _settings(settings) {}

    void Construct(Game::SceneEntryPoint& flow, Gameplay::Player::Player& player);

    void Awake() override;

    void Update() override;

private:
    void Steer();
    // Presses the named button once it has been on screen for `settle` seconds, and lets go in the next
    // frame; false when it is not on screen.
    bool Press(const char* name, float settle);
    void Plan(glm::vec2 ball);
    glm::vec2 Direction(glm::vec2 ball);

    Settings _settings;
    Game::SceneEntryPoint* _flow = nullptr;
    Gameplay::Player::Player* _player = nullptr;
    tb::input::InputSystem* _input = nullptr;
    std::vector<glm::vec2> _route;
    std::size_t _next = 0;
    int _plannedSegment = -1;
    int _pass = 0;
    bool _landed = false;
    bool _released = false;
    // Seconds of unscaled time a button has been on screen; a press waits for its popup to settle.
    float _buttonSeen = 0;
    bool _pressing = false;
    glm::vec2 _pressedAt{0};
};

}  // namespace Pomrel::Scene
