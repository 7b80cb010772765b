#include "CodeBase/Gameplay/Player/BallViewController.h"

#include "CodeBase/Gameplay/Player/Player.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyToID.h"

namespace Pomrel::Gameplay::Player {

BallViewController::BallViewController(const Settings& settings)
    : _ballRenderer(settings.BallRenderer),
      _poofParticle(settings.PoofParticle),
      _audioSource(settings.AudioSource),
      _paintVFX(settings.PaintVFX),
      _fakeBallRenderer(settings.FakeBallRenderer),
      _minBallSize(settings.MinBallSize),
      _maxBallSize(settings.MaxBallSize),
      _hashSize(tb::render::PropertyToID("_ValueSize")) {}

void BallViewController::Construct(Player& player, Game::HapticPlayer& hapticPlayer,
                                   Game::GameManager& gameManager, Game::SignalBus& signalBus) {
    _hapticPlayer = &hapticPlayer;
    _gameManager = &gameManager;
    _player = &player;
    _signalBus = &signalBus;
    _ballTransform = &player.GetTransform();
    _body = player.Body;
    _feedbackPlayer = player.Feedbacks;
    _ballPaint = &player.BallPaint();
}

float BallViewController::CurrentSize() const { return _ballRenderer->GetMaterial().GetFloat(_hashSize); }

void BallViewController::Disable() { _ballRenderer->SetEnabled(false); }

}  // namespace Pomrel::Gameplay::Player
