/*
 * Reacts to three signals to show, colour, release and finally stop the ball. Construct must come
 * before OnEnable, which uses the signal bus unchecked. The player is held weakly, and each
 * handler does nothing once it is gone.
 */
#include "Scene/BallStandIn.h"

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyToID.h"
#include "engine/task/StartTask.h"
#include "engine/task/Wait.h"

namespace Pomrel::Scene {

BallStandIn::BallStandIn() : _baseColorID(tb::render::PropertyToID("_BaseColor")) {}

void BallStandIn::Construct(Gameplay::Player::Player& player, Game::SignalBus& signalBus) {
    _player = player;
    _signalBus = &signalBus;
}

// Each registration has its match in OnDisable; a signal added to one must be added to the other.
void BallStandIn::OnEnable() {
    _signalBus->Register<Game::PaintStartedSig>(*this);
    _signalBus->Register<Game::PaintableChanged>(*this);
    _signalBus->Register<Game::ImagePaintedPreCameraSig>(*this);
}

void BallStandIn::OnDisable() {
    _signalBus->Unregister<Game::PaintStartedSig>(*this);
    _signalBus->Unregister<Game::PaintableChanged>(*this);
    _signalBus->Unregister<Game::ImagePaintedPreCameraSig>(*this);
}

void BallStandIn::OnEvent(Game::PaintStartedSig&) {
    Gameplay::Player::Player* player = _player.Get();
    if (!player) return;
    player->Renderer->SetEnabled(true);
    player->BallMovement().EnableMovement();
    player->BallPaint().CanPaint = true;
}

void BallStandIn::OnEvent(Game::PaintableChanged& changed) {
    Gameplay::Player::Player* player = _player.Get();
    if (!player) return;
    // The sender must set CurrPaintable; only PrevPaintable may be null.
    player->Renderer->GetMaterial().SetColor(_baseColorID, changed.CurrPaintable->color);
    // With no previous segment this is the first one, so there is no stop to undo.
    if (changed.PrevPaintable) tb::task::StartTask(*this, MoveAgain()).Forget();
}

// The rule stops the ball right after the segment changes.
tb::task::Task<> BallStandIn::MoveAgain() {
    // Enabling movement at once would be undone by the stop that follows this event in the same
    // frame.
    co_await tb::task::NextFrame();
    // Looked up afresh, since the player may have been destroyed during the wait.
    if (Gameplay::Player::Player* player = _player.Get()) player->BallMovement().EnableMovement();
}

void BallStandIn::OnEvent(Game::ImagePaintedPreCameraSig&) {
    Gameplay::Player::Player* player = _player.Get();
    if (!player) return;
    player->BallPaint().CanPaint = false;
    player->Switch(false);
    // The ball's source loops, so it would play on after the switch-off.
    if (auto* sound = player->GetComponent<tb::audio::AudioSource>()) sound->Stop();
}

}  // namespace Pomrel::Scene
