/*
 * Turns game signals into what the ball shows: its colour, drops, bursts and closing jump.
 * PaintStartedSig and PaintableChanged both lead to DropOnto, the first at once, the second after
 * the poof has played out. DropOnto places the ball and starts a delayed task that gives its
 * physics settings back; a drop counter lets only the latest such task finish. The CanPaint flag
 * in BallPaint ties the steps together: a segment change or the finished picture clears it, a drop
 * sets it, and the delayed task reads it before the trail returns. Construct has to run first, as
 * the handlers use its pointers unchecked.
 */
#include "CodeBase/Gameplay/Player/BallViewController.h"

#include <stdexcept>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/HapticPlayer.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Player/Crutch.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "CodeBase/Gameplay/Tools/ParticleSettingsChanger.h"
#include "Ferrule/DebugUtilsLogger.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyToID.h"
#include "engine/task/StartTask.h"
#include "engine/task/Wait.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Pomrel::Gameplay::Player {
namespace {

using tb::physics::RigidbodyInterpolation;

constexpr float kStiffSpring = 1000;
constexpr float kStiffDamper = 200;
// Of the revert's delay, until the springs are the ball's own again.
constexpr float kSpringShare = 0.3f;

// The segment's own position stands in when it has no spawn transform. Either way the ball starts
// 8 units higher: a spawn at (2, 1, 3) gives (2, 9, 3).
glm::vec3 SpawnPoint(const Paintable& paintable) {
    const tb::Transform* spawn = paintable.SpawnPosition();
    glm::vec3 at = spawn ? spawn->Position() : paintable.GetTransform().Position();
    return at + glm::vec3(0, BallViewController::DropHeight, 0);
}

void Show(tb::render::MeshRenderer* renderer, bool shown) {
    if (renderer) renderer->SetEnabled(shown);
}

// What the view hears between game start and finish, in the order it registers for them.
template <class... Signals>
struct SignalList {
    // Both folds walk the same list, so a signal added to it is also dropped at game finish.
    static void Register(Game::SignalBus& bus, BallViewController& view) { (bus.Register<Signals>(view), ...); }
    static void Unregister(Game::SignalBus& bus, BallViewController& view) { (bus.Unregister<Signals>(view), ...); }
};
using ViewSignals = SignalList<Game::SegmentFillPercentChanged, Game::PaintableChanged, Game::ImagePaintedSignal,
                               Game::PaintStartedSig, Game::ImagePaintedPreCameraSig, Game::TeleportBallSig>;

}  // namespace

BallViewController::BallViewController(const Settings& settings)
    : _ballRenderer(settings.BallRenderer),
      _poofParticle(settings.PoofParticle),
      _poofParticleSettingsChanger(settings.PoofParticleSettingsChanger),
      _audioSource(settings.AudioSource),
      _paintVFX(settings.PaintVFX),
      _fakeBallRenderer(settings.FakeBallRenderer),
      _minBallSize(settings.MinBallSize),
      _maxBallSize(settings.MaxBallSize),
      _hashBaseColor(tb::render::PropertyToID("_BaseColor")),
      _hashSize(tb::render::PropertyToID("_ValueSize")) {}

BallViewController::~BallViewController() {
    if (Game::GameManager* gameManager = _gameManager.Get()) gameManager->RemoveListener(*this);
}

void BallViewController::Construct(Game::SceneEntryPoint& sceneEntryPoint, Player& player,
                                   Game::HapticPlayer& hapticPlayer, Game::GameManager& gameManager,
                                   Game::SignalBus& signalBus) {
    _sceneEntryPoint = sceneEntryPoint;
    _hapticPlayer = &hapticPlayer;
    _gameManager = gameManager;
    _player = &player;
    _signalBus = &signalBus;
    gameManager.AddListener(*this);
    _ballTransform = &player.GetTransform();
    // Body and Feedbacks are copied as they are now, so the Player must have them set before
    // injection; a later change there would not reach this class.
    _body = player.Body;
    _feedbackPlayer = player.Feedbacks;
    _ballPaint = &player.BallPaint();
}

float BallViewController::CurrentSize() const {
    tb::render::MeshRenderer* renderer = _ballRenderer.Get();
    return renderer ? renderer->GetMaterial().GetFloat(_hashSize) : 0;
}

void BallViewController::Disable() { Show(_ballRenderer.Get(), false); }

void BallViewController::OnGameStarted() { ViewSignals::Register(*_signalBus, *this); }

void BallViewController::OnGameFinish() { ViewSignals::Unregister(*_signalBus, *this); }

void BallViewController::OnEvent(Game::SegmentFillPercentChanged&) {}

void BallViewController::OnEvent(Game::PaintableChanged& changed) {
    OnPaintableChangedAction(changed.PrevPaintable, changed.CurrPaintable);
}

// The ball stays visible here; only painting stops. A revert still waiting sees the cleared flag
// and leaves the trail off.
void BallViewController::OnEvent(Game::ImagePaintedSignal&) { _ballPaint->CanPaint = false; }

void BallViewController::OnEvent(Game::TeleportBallSig&) { tb::Log::Info("Teleport"); }

void BallViewController::OnEvent(Game::PaintStartedSig&) {
    Ferrule::DebugUtilsLogger::Log("Paint started", Ferrule::DebugMessageType::GameEvent,
                                   Ferrule::DebugMessageLevel::Info);
    Game::SceneEntryPoint* flow = _sceneEntryPoint.Get();
    ::PaintableManager* manager = flow ? flow->PaintableManager.Get() : nullptr;
    // Checked before the ball is touched, so a failed start leaves its place and settings as they
    // were. An entry point that is gone ends here too.
    if (!manager) throw std::logic_error("painting started while no picture is loaded");
    SetPaintVFXActive(false);
    DropOnto(manager->CurrentPaintable());
}

void BallViewController::OnEvent(Game::ImagePaintedPreCameraSig&) { PlayFinalJump(); }

void BallViewController::OnPaintableChangedAction(Paintable* prevPaintable, Paintable* currPaintable) {
    tb::task::StartTask(*_player, OnPaintableChanged(prevPaintable, currPaintable)).Forget();
}

// The segments are held weakly: a level reloaded during the poof takes them away.
tb::task::Task<> BallViewController::OnPaintableChanged(tb::WeakRef<Paintable> prevPaintable,
                                                        tb::WeakRef<Paintable> currentPaintable) {
    tb::Log::Info("OnPaintableChanged");
    _ballPaint->CanPaint = false;
    const Paintable* previous = prevPaintable.Get();
    // Without a previous segment there is nothing to burst: the task ends with painting off, and
    // the first drop is left to PaintStartedSig.
    if (!previous) co_return;
    co_await PlayPoofFeedbacks(previous->color);
    const Paintable* next = currentPaintable.Get();
    if (!next) co_return;
    DropOnto(*next);
    co_await tb::task::NextFrame();
}

// Waits twice: for the first feedback step while the ball is still visible, then for the length of
// the whole feedback after it has vanished. With a first step of 0.2 s and a total of 0.5 s, the
// ball vanishes at 0.2 s and the task ends at 0.7 s, which is when the next drop can begin.
tb::task::Task<> BallViewController::PlayPoofFeedbacks(glm::vec4 color) {
    if (ParticleSettingsChanger* changer = _poofParticleSettingsChanger.Get()) changer->ChangeColor(color);
    SetPaintVFXActive(false);
    if (tb::particles::ParticleSystem* poof = _poofParticle.Get())
        poof->GetTransform().SetPosition(_ballTransform->Position());
    _hapticPlayer->PlayHardFeedback();
    _feedbackPlayer->PlayFeedbacks();
    const auto& steps = _feedbackPlayer->Feedbacks();
    co_await tb::task::Delay(steps.empty() ? 0 : steps.front()->TotalDuration());
    _hapticPlayer->PlayMediumFeedback();
    Show(_ballRenderer.Get(), false);
    if (tb::audio::AudioSource* sound = _audioSource.Get()) sound->Play();
    co_await tb::task::Delay(_feedbackPlayer->TotalDuration());
}

void BallViewController::DropOnto(const Paintable& paintable) {
    if (tb::render::MeshRenderer* renderer = _ballRenderer.Get()) {
        renderer->GetMaterial().SetColor(_hashBaseColor, paintable.color);
        renderer->SetEnabled(true);
    }
    // Empty only while no drop holds the body. Reading the body again during an overlapping drop
    // would record drag 0 and no interpolation as the ball's own, and the revert would then make
    // them permanent.
    if (!_ownBody) _ownBody = BodySettings{_body->Interpolation(), _body->Drag()};
    tb::task::StartTask(*_player, RevertBallSettingsDelayed(RevertDelay, _ownBody->Interpolation, _ownBody->Drag))
        .Forget();
    _body->SetDrag(0);
    _body->SetInterpolation(RigidbodyInterpolation::None);
    _ballTransform->SetPosition(SpawnPoint(paintable));
    _player->BallMovement().EnableMovement();
    _ballPaint->CanPaint = true;
    ReArmLandingSplash();
}

// With RevertDelay at 1.5 s the springs return at 0.45 s and the body's settings at 1.5 s. If a
// second drop starts at 1 s, the first task wakes at 1.5 s, finds the counter at 2 instead of its
// own 1 and stops; the second gives the springs back at 1.45 s and the body's settings at 2.5 s.
tb::task::Task<> BallViewController::RevertBallSettingsDelayed(float delay, RigidbodyInterpolation interpolation,
                                                               float drag) {
    int drop = ++_drops;
    StiffenSprings();
    co_await tb::task::Delay(delay * kSpringShare);
    if (drop != _drops) co_return;
    RestoreSprings();
    co_await tb::task::Delay(delay * (1 - kSpringShare));
    if (drop != _drops) co_return;
    _body->SetInterpolation(interpolation);
    _body->SetDrag(drag);
    // Lets the next drop read the body afresh, picking up values changed since.
    _ownBody.reset();
    // Only while the ball paints on: a drop's revert may come after the next poof or the picture's end,
    // and a trail switched on under a hidden ball would pile its drops up where it stands.
    tb::render::MeshRenderer* ball = _ballRenderer.Get();
    if (_ballPaint->CanPaint && ball && ball->Enabled()) SetPaintVFXActive(true);
}

void BallViewController::StiffenSprings() {
    auto joints = _body->GetGameObject().GetComponentsInChildren<tb::physics::SpringJoint>(true);
    // A second drop within the first 0.45 s finds the springs still held and must not store 1000
    // and 200 as their own values.
    if (!_springsHeld) {
        _ownSprings.clear();
        for (tb::physics::SpringJoint* joint : joints) _ownSprings.push_back({joint, joint->Spring(), joint->Damper()});
        _springsHeld = true;
    }
    for (tb::physics::SpringJoint* joint : joints) {
        joint->SetSpring(kStiffSpring);
        joint->SetDamper(kStiffDamper);
    }
}

void BallViewController::RestoreSprings() {
    for (const JointSettings& own : _ownSprings) {
        if (tb::physics::SpringJoint* joint = own.Joint.Get()) {
            joint->SetSpring(own.Spring);
            joint->SetDamper(own.Damper);
        }
    }
    _springsHeld = false;
}

// Squashes, then springs up out of view; the real ball is gone by then, and so is the paint it trailed.
void BallViewController::PlayFinalJump() {
    tb::render::MeshRenderer* fake = _fakeBallRenderer.Get();
    tb::render::MeshRenderer* ball = _ballRenderer.Get();
    // The fake wears the ball's material, so it carries on in the same colour when the ball is
    // hidden.
    if (fake && ball) fake->SetSharedMaterial(ball->SharedMaterial());
    Show(ball, false);
    SetPaintVFXActive(false);
    if (!fake) return;
    tb::Transform& jumper = fake->GetTransform();
    jumper.SetPosition(_ballTransform->Position());
    fake->SetEnabled(true);
    using tb::tween::TransformTweens;
    // Held weakly because the callback may run after the fake is destroyed; Show then does
    // nothing.
    tb::WeakRef<tb::render::MeshRenderer> hide(fake);
    // The squash takes 0.04 + 0.05 = 0.09 s, which is why the rise is inserted at 0.09. It lasts
    // 0.4 s alongside the final stretch, so both end at 0.49 s and the callback hides the fake
    // then.
    tb::tween::Tweens::MakeSequence()
        .Append(TransformTweens::ScaleY(jumper, 0.33f, 0.04f))
        .Append(TransformTweens::ScaleY(jumper, 0.9f, 0.05f))
        .Append(TransformTweens::ScaleY(jumper, 1, 0.4f))
        .Insert(0.09f, TransformTweens::MoveY(jumper, JumpHeight, 0.4f))
        .AppendCallback([hide] { Show(hide.Get(), false); })
        .SetTarget(fake->GetGameObject());
}

void BallViewController::SetPaintVFXActive(bool active) const {
    if (tb::GameObject* vfx = _paintVFX.Get()) vfx->SetActive(active);
}

void BallViewController::ReArmLandingSplash() const {
    if (Crutch* crutch = _player->GetComponent<Crutch>()) crutch->EnableDroplets();
}

}  // namespace Pomrel::Gameplay::Player
