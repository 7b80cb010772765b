#pragma once

#include "engine/core/Component.h"

namespace Pomrel::Game {
class SignalBus;
}

namespace Pomrel::Scene {

// The board scene's stand-in for the goal popup's go button, until the level flow has that popup: the
// round starts at once, so it raises PopupGoalGoButtonClicked in the first frame, after the flow has
// loaded the progress that the tutorial reads, and then rests.
class BoardGoButton : public tb::Component {
public:
    void Construct(Game::SignalBus& signalBus) { _signalBus = &signalBus; }

    void Update() override;

private:
    Game::SignalBus* _signalBus = nullptr;
};

}  // namespace Pomrel::Scene
