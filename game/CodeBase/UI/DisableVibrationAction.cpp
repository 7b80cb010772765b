/*
 * Forwards a switch's state, unchanged, to the haptic player: true switches it on.
 */
#include "CodeBase/UI/DisableVibrationAction.h"

#include <stdexcept>

#include "CodeBase/Game/HapticPlayer.h"

namespace Pomrel::UI {

void DisableVibrationAction::SwitchVibration(bool enabled) {
    // Catches only a missing Construct; the pointer is plain, so the player must outlive this
    // component.
    if (!_hapticPatterns)
        throw std::logic_error("DisableVibrationAction on '" + Name() + "' was not constructed");
    _hapticPatterns->Switch(enabled);
}

}  // namespace Pomrel::UI
