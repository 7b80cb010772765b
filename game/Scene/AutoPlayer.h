#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tb::input {
class InputSystem;
}
namespace Pomrel::Gameplay::Player {
class Player;
}

namespace Pomrel::Scene {

class BoardSegments;

// A built-in player for demos and tests: it steers the ball through the virtual stick, as the
// on-screen joystick does, sweeping the current segment's extent in lanes until the segment is
// painted, each further sweep shifted by half a lane, then moves on to the next segment; it lets go of
// the stick once the picture is complete.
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

    void Construct(BoardSegments& segments, Gameplay::Player::Player& player, tb::input::InputSystem& input);

    void Update() override;

private:
    void Plan(glm::vec2 ball);
    glm::vec2 Steer(glm::vec2 ball);

    Settings _settings;
    BoardSegments* _segments = nullptr;
    Gameplay::Player::Player* _player = nullptr;
    tb::input::InputSystem* _input = nullptr;
    std::vector<glm::vec2> _route;
    std::size_t _next = 0;
    int _plannedSegment = -1;
    int _pass = 0;
    bool _landed = false;
    bool _released = false;
};

}  // namespace Pomrel::Scene
