#pragma once

#include "engine/core/Component.h"

namespace Pomrel::Gameplay::Services {
class InputService;
}

namespace Pomrel::UI {

// The window that the exit action (Escape, the phone's back key) opens over the game, which goes on
// underneath: quit, or continue playing. It stays subscribed for as long as the input service lives,
// and does nothing once it is gone itself. Opening and closing are recorded as popups' are ("popup",
// "Show" or "Hide", type "Exit").
class ExitWindow : public tb::Component {
public:
    void Construct(Gameplay::Services::InputService& inputService);

    void OnBackButtonPressed();
    void Exit();
    void Continue();
};

}  // namespace Pomrel::UI
