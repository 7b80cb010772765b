/*
 * Raises the go signal once: Update disables the component before raising, so later frames do not
 * repeat it.
 */
#include "Scene/BoardGoButton.h"

#include "CodeBase/Game/EventBusEvents/PopupGoalGoButtonClicked.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"

namespace Pomrel::Scene {

void BoardGoButton::Update() {
    SetEnabled(false);
    _signalBus->Raise<Game::PopupGoalGoButtonClicked>();
}

}  // namespace Pomrel::Scene
