#pragma once

#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

#include "CodeBase/Game/Input/Controls.h"
#include "engine/core/ContentRoot.h"
#include "engine/di/IInitializable.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"

namespace Pomrel::Gameplay::Services {

// The game's one way in for player input: the move vector and whether the player is steering, polled by
// the ball, and the exit press, announced to whoever listens. An entry point of the game-wide scope,
// built with the engine's input system and the path of the action description.
class InputService : public tb::di::IInitializable {
public:
    InputService(tb::input::InputSystem& inputSystem, const tb::ContentRoot& content,
                 const std::filesystem::path& controlsFile);

    // Builds the action set from the description, enables all of it and turns "Exit" presses into
    // ExitButtonPressed. Throws when the description cannot be read or lacks the map or its actions.
    void Initialize() override;

    // "Move" as of this frame's input update: each axis in -1..1, x right, y up; (0, 0) at rest.
    glm::vec2 Move() const;
    // Whether "Move" is in progress: some bound control is away from rest.
    bool IsUnderControl() const;

    // Raised once per press of an exit key, handlers in subscription order.
    tb::input::InputEvent<> ExitButtonPressed;

private:
    Game::Controls& GetControls() const;

    tb::input::InputSystem& _inputSystem;
    tb::ContentRoot _content;
    std::filesystem::path _controlsFile;
    std::unique_ptr<Game::Controls> _controls;
};

}  // namespace Pomrel::Gameplay::Services
