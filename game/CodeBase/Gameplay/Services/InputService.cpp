/*
 * Loads the game's input actions and exposes them as two polled readings and one exit
 * notification. Initialize has to run before either reading is asked for.
 */
#include "CodeBase/Gameplay/Services/InputService.h"

#include <stdexcept>

namespace Pomrel::Gameplay::Services {

InputService::InputService(tb::input::InputSystem& inputSystem, const tb::ContentRoot& content,
                           const std::filesystem::path& controlsFile)
    : _inputSystem(inputSystem), _content(content), _controlsFile(controlsFile) {
    // The notification starts with a handler that does nothing, so a raise always has someone to call.
    ExitButtonPressed.Subscribe([] {});
}

void InputService::Initialize() {
    // Assigned only once loading has succeeded, so after a failed load _controls stays null and
    // the getters keep throwing.
    _controls =
        std::make_unique<Game::Controls>(tb::input::InputActionAsset::Load(_inputSystem, _content, _controlsFile));
    _controls->Enable();
    _controls->Sphere().Exit().Performed.Subscribe(
        [this](const tb::input::CallbackContext&) { ExitButtonPressed.Invoke(); });
}

glm::vec2 InputService::Move() const { return GetControls().Sphere().Move().ReadVector2(); }

bool InputService::IsUnderControl() const { return GetControls().Sphere().Move().IsInProgress(); }

// Both polled readings pass through here, which turns a call made too early into a logic_error
// instead of a null dereference.
Game::Controls& InputService::GetControls() const {
    if (!_controls) throw std::logic_error("InputService used before Initialize");
    return *_controls;
}

}  // namespace Pomrel::Gameplay::Services
