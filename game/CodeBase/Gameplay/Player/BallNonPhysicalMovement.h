#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Pomrel::Gameplay::Services {
class InputService;
}

namespace Pomrel::Gameplay::Player {

// Moves its object with the joystick without physics: a critically damped velocity, a direct
// translation and a turn towards the input direction, once per frame.
class BallNonPhysicalMovement : public tb::Component {
public:
    // Authored.
    float Speed = 5;
    float RotationSpeed = 100;
    float AccelerationTime = 0.1f;  // seconds, 0..0.12
    float DecelerationTime = 0.1f;  // seconds, 0..0.12

    // Unit input direction on the ground plane, or zero.
    glm::vec3 inputDirection{0};
    glm::vec3 currentVelocity{0};

    void Construct(Services::InputService& inputService) { _inputService = &inputService; }

    void Update() override;

private:
    void ReadInput();
    void Move(float deltaTime);
    void Turn(float deltaTime);

    Services::InputService* _inputService = nullptr;
};

}  // namespace Pomrel::Gameplay::Player
