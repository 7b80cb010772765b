#pragma once

#include <cstdint>
#include <vector>

#include "CodeBase/Game/IFixedUpdateListener.h"
#include "CodeBase/Game/IStartListener.h"
#include "CodeBase/Game/IUpdateListener.h"
#include "engine/core/Math.h"

namespace tb {
class Transform;
}
namespace tb::physics {
class PhysicsWorld;
class Rigidbody;
}  // namespace tb::physics
namespace Pomrel::Gameplay::Services {
class InputService;
}

namespace Pomrel::Gameplay::Player {

class Player;

// Drives the ball's rigid body from the joystick: each physics step the horizontal velocity is the
// stick's value as it comes, the vertical one what physics made of it plus extra gravity. Probes the
// ground, answers motion questions for the sound, and scrolls the ball's surface pattern with its
// travel. A member of the Player: it runs only while the Player is switched on.
class BallMovement : public Game::IStartListener, public Game::IUpdateListener, public Game::IFixedUpdateListener {
public:
    // Authored on the Player, never written by code.
    struct Settings {
        float GravityScale = 0;
        // Horizontal velocity = stick value x Speed x physics step length.
        float Speed = 0;
        // Units per second above which the ball counts as moving.
        float MoveThreshold = 0;
        uint32_t GroundLayer = 0;
    };

    explicit BallMovement(const Settings& settings);

    void Construct(Services::InputService& inputService, Player& player);

    // The body's velocity.
    glm::vec3 Direction() const;
    float Radius() const;
    // Squared length of the body's velocity.
    float Speed() const;
    bool IsMoving() const;
    bool IsMovingXZ() const;
    bool IsMovingGrounded() const;

    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    void EnableMovement() { _isEnabled = true; }
    // Stops the ball and every body of it, and leaves it to plain physics until enabled again.
    void DisableMovement();

    const int OffsetHash;

private:
    void HandleInput();
    void AjustMat();
    void ControlledMovement();
    void UncontrolledMovement();
    glm::vec3 GetGravityForce() const;
    void ProbeGround();
    float StepLength() const;

    float _gravityScale;
    float _speed;
    float _moveThreshold;
    uint32_t _groundLayer;

    bool _isEnabled = true;
    glm::vec2 _input{0};
    glm::vec3 _currentVelocity{0};
    bool _isGrounded = false;
    glm::vec3 _initialPos{0};
    tb::Transform* _ballTransform = nullptr;
    tb::physics::Rigidbody* _body = nullptr;
    std::vector<tb::physics::Rigidbody*> _bodies;
    Services::InputService* _inputService = nullptr;
    Player* _player = nullptr;
    tb::physics::PhysicsWorld* _physics = nullptr;
};

}  // namespace Pomrel::Gameplay::Player
