/*
 * Drives a group of particle systems from the ball's rigidbody and the paint events. Awake
 * collects the systems that OnEnable and SetEmission loop over, Update moves and turns the
 * transform of this object, and both event handlers end in ChangeColor. Registration with the game
 * manager lasts from Construct to OnDestroy, while registration on the bus lasts for one game.
 */
#include "CodeBase/Gameplay/PlayerVFX/LiquidParticleController.h"

#include <limits>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "CodeBase/Gameplay/Tools/ParticleSettingsChanger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"

namespace Pomrel::Gameplay::PlayerVFX {

LiquidParticleController::LiquidParticleController(const Settings& settings)
    : _particleSettingsChanger(settings.ParticleSettingsChanger),
      _ballRb(settings.BallRb),
      _offset(settings.Offset),
      _smallSpeedThreshold(settings.SmallSpeedThreshold),
      _reverseDirection(settings.ReverseDirection) {}

void LiquidParticleController::Construct(Game::GameManager& gameManager, Game::SignalBus& signalBus) {
    _gameManager = &gameManager;
    _signalBus = &signalBus;
    // Comes after the bus is stored, because OnGameStarted uses the bus without a check.
    gameManager.AddListener(*this);
}

void LiquidParticleController::Awake() {
    for (auto* system : GetGameObject().GetComponentsInChildren<tb::particles::ParticleSystem>(true))
        _particles.emplace_back(system);
}

void LiquidParticleController::OnEnable() {
    // Moved with emission off, so a re-enabled trail draws no streak from where it was; the drops it
    // had when it was switched off went with it.
    SetEmission(false);
    for (const auto& system : _particles) {
        if (system) system->Clear();
    }
    if (_ballRb) GetTransform().SetPosition(Anchor());
    SetEmission(true);
}

void LiquidParticleController::Update() {
    tb::physics::Rigidbody* ball = _ballRb.Get();
    if (!ball) return;
    glm::vec3 velocity = ball->Velocity();
    // Comparing squares spares a square root. With a threshold of 0.5, a velocity of (0.3, 0, 0.3)
    // gives 0.18 against 0.25, so the trail keeps its place and heading.
    if (glm::dot(velocity, velocity) < _smallSpeedThreshold * _smallSpeedThreshold) return;
    GetTransform().SetPosition(Anchor());
    glm::vec3 d = _reverseDirection ? -velocity : velocity;
    // With a threshold of 0 a resting ball gets past the check above, since 0 < 0 is false. Its
    // zero vector gives LookAt no direction, so the old rotation stays.
    if (glm::dot(d, d) > std::numeric_limits<float>::min())
        GetTransform().LookAt(GetTransform().Position() + d, glm::vec3(0, 1, 0));
}

void LiquidParticleController::OnDestroy() {
    if (Game::GameManager* manager = _gameManager.Get()) manager->RemoveListener(*this);
}

void LiquidParticleController::OnGameStarted() {
    _signalBus->Register<Game::PaintableChanged>(*this);
    _signalBus->Register<Game::PaintStartedSig>(*this);
}

void LiquidParticleController::OnGameFinish() {
    _signalBus->Unregister<Game::PaintableChanged>(*this);
    _signalBus->Unregister<Game::PaintStartedSig>(*this);
}

void LiquidParticleController::OnEvent(Game::PaintableChanged& changed) { ChangeColor(changed.CurrPaintable->color); }

void LiquidParticleController::OnEvent(Game::PaintStartedSig& started) {
    if (started.PaintableManager) ChangeColor(started.PaintableManager->CurrentPaintable().color);
}

void LiquidParticleController::ChangeColor(glm::vec4 color) {
    if (auto* changer = _particleSettingsChanger.Get()) changer->ChangeColor(color);
}

// Dereferences the ball unchecked, so callers test _ballRb first. At height 2, with scale 1 and a
// Y offset of 0.1, the result is 2 - 0.5 + 0.1 = 1.6.
glm::vec3 LiquidParticleController::Anchor() const {
    const tb::Transform& ball = _ballRb->GetTransform();
    glm::vec3 p = ball.Position();
    return {p.x + _offset.x, p.y - ball.LocalScale().x * 0.5f + _offset.y, p.z + _offset.z};
}

void LiquidParticleController::SetEmission(bool enabled) {
    for (const auto& system : _particles) {
        if (system) system->Emission().Enabled = enabled;
    }
}

}  // namespace Pomrel::Gameplay::PlayerVFX
