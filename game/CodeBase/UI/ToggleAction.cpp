/*
 * Swaps an image between two authored sprites according to the boolean received.
 */
#include "CodeBase/UI/ToggleAction.h"

#include "engine/ui/Image.h"

namespace Pomrel::UI {

void ToggleAction::ToggleOnStateChanged(bool isEnabled) {
    _toggleIcon.SetSprite(isEnabled ? _enabledIco : _disabledIco);
}

}  // namespace Pomrel::UI
