#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class VirtualJoystick;
namespace Pomrel::Game {
class SceneEntryPoint;
}
namespace Pomrel::Gameplay::Player {
class Player;
}

namespace Pomrel::Scene {

// A built-in player for demos and tests. It taps the goal popup's GoButton and the win popup's
// ContinueButton by name through the world's pointer, once each has been on screen a moment. While the
// ball is on and in view it steers as a thumb would, through the same pointer: it presses where the
// joystick rests, drags towards where the ball should go (far enough to deflect the stick fully), holds,
// and lets go when the ball vanishes (between segments and at the picture's end). It sweeps the current segment's extent in lanes until the segment is
// painted, each further sweep shifted by half a lane, then moves on to the next segment. While a window
// lies over the joystick it lets go and waits.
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
        // The on-screen joystick it drags; its stick steers in the board's XZ.
        VirtualJoystick* Joystick = nullptr;
    };

    explicit AutoPlayer(const Settings& settings) : _settings(settings) {}

    void Construct(Game::SceneEntryPoint& flow, Gameplay::Player::Player& player);

    // Lets go of the joystick and taps the centre of the named UI object, both taking effect in the next
    // frame; steering presses again after that. False, with a warning naming it, when the object is not
    // on screen.
    bool Click(std::string_view name);

    void Update() override;
    void OnDisable() override;

private:
    void Play();
    bool JoystickReachable() const;
    // Taps the named button once it has been on screen for `settle` seconds of unscaled time; false
    // while it is not on screen.
    bool Tap(const char* name, float settle);
    void Plan(glm::vec2 ball);
    glm::vec2 Steer(glm::vec2 ball);
    // A press in one frame, then moves: a press and a move queued together would press where the move
    // ends.
    void Drag(glm::vec2 direction);
    void LetGo();

    Settings _settings;
    Game::SceneEntryPoint* _flow = nullptr;
    Gameplay::Player::Player* _player = nullptr;
    std::vector<glm::vec2> _route;
    std::size_t _next = 0;
    int _plannedSegment = -1;
    int _pass = 0;
    bool _landed = false;
    bool _holding = false;
    glm::vec2 _pressPoint{0};
    glm::vec2 _fingerPoint{0};
    float _buttonSeen = 0;
    std::string_view _buttonWatched;
};

}  // namespace Pomrel::Scene
