/*
 * Turns the stick into body velocity in two stages: OnUpdate samples the input into _input, and
 * OnFixedUpdate uses that sample while the input service reports control, or otherwise brings the
 * horizontal drive to rest. Construct has to run first, since the motion methods use the pointers
 * it sets, and OnStart fixes the origin from which the surface pattern's travel is measured.
 * _isEnabled gates both stages.
 */
#include "CodeBase/Gameplay/Player/BallMovement.h"

#include <algorithm>

#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Services/InputService.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyToID.h"

namespace Pomrel::Gameplay::Player {

namespace {
constexpr glm::vec3 kProbeDown{0, -1, 0};
}

BallMovement::BallMovement(const Settings& settings)
    : OffsetHash(tb::render::PropertyToID("_OffsetNormal")),
      _gravityScale(settings.GravityScale),
      _speed(settings.Speed),
      _moveThreshold(settings.MoveThreshold),
      _groundLayer(settings.GroundLayer) {}

void BallMovement::Construct(Services::InputService& inputService, Player& player) {
    _inputService = &inputService;
    _player = &player;
    _ballTransform = &player.GetTransform();
    _body = player.Body;
    // Gathered once, so a body added under the ball later is not among those DisableMovement
    // stops.
    _bodies = player.Body->GetGameObject().GetComponentsInChildren<tb::physics::Rigidbody>(true);
    _physics = &tb::physics::PhysicsWorld::Of(player.GetScene().GetWorld());
}

glm::vec3 BallMovement::Direction() const { return _body->Velocity(); }

float BallMovement::Radius() const { return _ballTransform->LocalScale().x * 0.5f; }

float BallMovement::Speed() const {
    glm::vec3 v = _body->Velocity();
    return glm::dot(v, v);
}

bool BallMovement::IsMoving() const { return Speed() > _moveThreshold * _moveThreshold; }

bool BallMovement::IsMovingXZ() const {
    glm::vec3 v = _body->Velocity();
    return v.x * v.x + v.z * v.z > _moveThreshold * _moveThreshold;
}

bool BallMovement::IsMovingGrounded() const { return _isGrounded && IsMovingXZ(); }

void BallMovement::OnStart() { _initialPos = _ballTransform->Position(); }

void BallMovement::OnUpdate() {
    if (!_isEnabled) return;
    HandleInput();
    AjustMat();
}

void BallMovement::OnFixedUpdate() {
    if (_isEnabled) {
        if (_inputService->IsUnderControl()) ControlledMovement();
        else UncontrolledMovement();
    }
    // Probed even while movement is disabled, so IsMovingGrounded doesn't answer from an old
    // contact.
    ProbeGround();
}

void BallMovement::DisableMovement() {
    _isEnabled = false;
    _body->SetVelocity(glm::vec3(0));
    // HandleInput doesn't run while disabled, so a kept stick value could drive the first physics
    // step after enabling.
    _input = glm::vec2(0);
    for (tb::physics::Rigidbody* body : _bodies) body->SetVelocity(glm::vec3(0));
}

void BallMovement::HandleInput() { _input = _inputService->Move(); }

void BallMovement::AjustMat() {
    glm::vec3 travel = _ballTransform->Position() - _initialPos;
    // The pattern shifts against the travel by 0.2 per unit: 5 units along X give an offset of -1.
    _player->Renderer->SharedMaterial()->SetVector(OffsetHash, glm::vec4(travel.x * -0.2f, travel.z * -0.2f, 0, 0));
}

void BallMovement::ControlledMovement() {
    // With Speed 500 and a step of 0.02, a full stick gives 10 units per second; another step
    // length changes that result for the same setting.
    float k = _speed * StepLength();
    _currentVelocity = glm::vec3(_input.x * k, 0, _input.y * k);
    _body->SetVelocity(GetGravityForce() + _currentVelocity);
}

void BallMovement::UncontrolledMovement() {
    // Any step of a millisecond or more brings the drive to rest at once.
    float t = std::clamp(StepLength() * 1000, 0.0f, 1.0f);
    _currentVelocity = _currentVelocity + (glm::vec3(0) - _currentVelocity) * t;
    _body->SetVelocity(GetGravityForce() + _currentVelocity);
}

glm::vec3 BallMovement::GetGravityForce() const {
    float g = _physics->Gravity().y * _gravityScale * StepLength();
    // SetVelocity replaces the whole vector, so the body's own Y must be carried over, or a fall
    // would never build up speed.
    return glm::vec3(0, _body->Velocity().y + g, 0);
}

void BallMovement::ProbeGround() {
    // The ray starts at the ball's centre: with a Y scale of 1 it reaches 0.6, so ground up to 0.1
    // below the ball still counts.
    float length = _ballTransform->LocalScale().y * 0.5f + 0.1f;
    _isGrounded = _physics->Raycast(_ballTransform->Position(), kProbeDown, length, _groundLayer).has_value();
}

float BallMovement::StepLength() const { return _player->GetScene().GetWorld().GetTime().FixedDeltaTime(); }

}  // namespace Pomrel::Gameplay::Player
