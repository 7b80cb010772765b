/*
 * Passes the save request to the save service, and throws a logic_error naming the object if
 * Construct has not run.
 */
#include "CodeBase/UI/OnSettingCloseAction.h"

#include <stdexcept>

#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"

namespace Pomrel::UI {

void OnSettingCloseAction::Save() {
    if (!_saveLoadService)
        throw std::logic_error("OnSettingCloseAction on '" + Name() + "' was not constructed");
    _saveLoadService->SaveProgress();
}

}  // namespace Pomrel::UI
