#pragma once

#include <optional>
#include <vector>

#include "CodeBase/Game/EventBusEvents/ImagePaintedPreCameraSig.h"
#include "CodeBase/Game/EventBusEvents/ImagePaintedSignal.h"
#include "CodeBase/Game/EventBusEvents/PaintStartedSig.h"
#include "CodeBase/Game/EventBusEvents/PaintableChanged.h"
#include "CodeBase/Game/EventBusEvents/SegmentFillPercentChanged.h"
#include "CodeBase/Game/EventBusEvents/TeleportBallSig.h"
#include "CodeBase/Game/IGameFinishListener.h"
#include "CodeBase/Game/IGameStartedListener.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/task/Task.h"

class Paintable;

namespace tb {
class GameObject;
class Transform;
}  // namespace tb
namespace tb::audio {
class AudioSource;
}
namespace tb::feedback {
class FeedbackPlayer;
}
namespace tb::particles {
class ParticleSystem;
}
namespace tb::physics {
class Rigidbody;
class SpringJoint;
enum class RigidbodyInterpolation;
}  // namespace tb::physics
namespace tb::render {
class MeshRenderer;
}
namespace Pomrel::Game {
class GameManager;
class HapticPlayer;
class SceneEntryPoint;
class SignalBus;
}  // namespace Pomrel::Game
namespace Pomrel::Gameplay {
class ParticleSettingsChanger;
}

namespace Pomrel::Gameplay::Player {

class BallPaint;
class Player;

// What the player sees happen to the ball: at the start of painting it takes the first segment's colour
// and drops onto it; at each new segment it bursts in a poof of the old colour, vanishes and drops again
// onto the new one in its colour; when the picture is complete a fake ball jumps out of view. During a
// drop the ball's springs are stiff and its drag and interpolation off for a moment, so the teleport
// neither wobbles nor smears. It also answers the ball's sizes.
//
// A member of the Player that is only injected, not collected as a listener: it registers with
// GameManager itself and leaves it when the ball goes. Its routines are tasks tied to the Player.
class BallViewController : public Game::IGameStartedListener,
                           public Game::IGameFinishListener,
                           public Game::ISigReceiver<Game::SegmentFillPercentChanged>,
                           public Game::ISigReceiver<Game::PaintableChanged>,
                           public Game::ISigReceiver<Game::ImagePaintedSignal>,
                           public Game::ISigReceiver<Game::PaintStartedSig>,
                           public Game::ISigReceiver<Game::ImagePaintedPreCameraSig>,
                           public Game::ISigReceiver<Game::TeleportBallSig> {
public:
    // Above a segment's spawn point.
    static constexpr float DropHeight = 8;
    // From a drop until the ball's drag and interpolation are its own again; the springs come back
    // after 0.3 of it.
    static constexpr float RevertDelay = 1.5f;
    // The fake ball's jump out of view.
    static constexpr float JumpHeight = 15;

    // Authored on the Player.
    struct Settings {
        // The ball's visible mesh; expected to be Player::Renderer. Its material is the ball's own.
        tb::render::MeshRenderer* BallRenderer = nullptr;
        tb::particles::ParticleSystem* PoofParticle = nullptr;
        ParticleSettingsChanger* PoofParticleSettingsChanger = nullptr;
        // Played when the ball vanishes; may be empty.
        tb::audio::AudioSource* AudioSource = nullptr;
        // The effect that goes with painting, off while the ball bursts and drops.
        tb::GameObject* PaintVFX = nullptr;
        tb::render::MeshRenderer* FakeBallRenderer = nullptr;
        float MinBallSize = 0;
        float MaxBallSize = 0;
    };

    explicit BallViewController(const Settings& settings);
    BallViewController(const BallViewController&) = delete;
    BallViewController& operator=(const BallViewController&) = delete;
    // Leaves GameManager, which outlives the scene.
    ~BallViewController() override;

    void Construct(Game::SceneEntryPoint& sceneEntryPoint, Player& player, Game::HapticPlayer& hapticPlayer,
                   Game::GameManager& gameManager, Game::SignalBus& signalBus);

    float MinSize() const { return _minBallSize; }
    float MaxSize() const { return _maxBallSize; }
    // The ball's size as its shaders and its scale feedback see it: "_ValueSize" of its material.
    float CurrentSize() const;
    // Hides the ball.
    void Disable();
    // Starts the segment change as PaintableChanged does, without waiting for it.
    void OnPaintableChangedAction(Paintable* prevPaintable, Paintable* currPaintable);

    void OnGameStarted() override;
    void OnGameFinish() override;
    void OnEvent(Game::SegmentFillPercentChanged& changed) override;
    void OnEvent(Game::PaintableChanged& changed) override;
    void OnEvent(Game::ImagePaintedSignal& painted) override;
    void OnEvent(Game::PaintStartedSig& started) override;
    void OnEvent(Game::ImagePaintedPreCameraSig& painted) override;
    void OnEvent(Game::TeleportBallSig& teleport) override;
    const Game::UniqueId& Id() const override { return _id; }

private:
    // A spring's own values, kept while a drop stiffens it.
    struct JointSettings {
        tb::WeakRef<tb::physics::SpringJoint> Joint;
        float Spring = 0;
        float Damper = 0;
    };

    tb::task::Task<> OnPaintableChanged(tb::WeakRef<Paintable> prevPaintable, tb::WeakRef<Paintable> currentPaintable);
    tb::task::Task<> PlayPoofFeedbacks(glm::vec4 color);
    // Stiffens the springs at once, gives them back after 0.3 of `delay` and the body its
    // `interpolation` and `drag` (and the paint effect its place) after the whole of it.
    tb::task::Task<> RevertBallSettingsDelayed(float delay, tb::physics::RigidbodyInterpolation interpolation,
                                               float drag);
    // Shows the ball in the segment's colour above its spawn point, its settings held for the drop,
    // lets it move and paint and re-arms the landing splash.
    void DropOnto(const Paintable& paintable);
    void StiffenSprings();
    void RestoreSprings();
    void PlayFinalJump();
    void SetPaintVFXActive(bool active) const;
    void ReArmLandingSplash() const;

    tb::WeakRef<tb::render::MeshRenderer> _ballRenderer;
    tb::WeakRef<tb::particles::ParticleSystem> _poofParticle;
    tb::WeakRef<ParticleSettingsChanger> _poofParticleSettingsChanger;
    tb::WeakRef<tb::audio::AudioSource> _audioSource;
    tb::WeakRef<tb::GameObject> _paintVFX;
    tb::WeakRef<tb::render::MeshRenderer> _fakeBallRenderer;
    float _minBallSize;
    float _maxBallSize;

    const int _hashBaseColor;
    const int _hashSize;
    Game::UniqueId _id;
    tb::Transform* _ballTransform = nullptr;
    tb::physics::Rigidbody* _body = nullptr;
    tb::feedback::FeedbackPlayer* _feedbackPlayer = nullptr;
    BallPaint* _ballPaint = nullptr;
    Game::HapticPlayer* _hapticPlayer = nullptr;
    tb::WeakRef<Game::GameManager> _gameManager;
    tb::WeakRef<Game::SceneEntryPoint> _sceneEntryPoint;
    Player* _player = nullptr;
    Game::SignalBus* _signalBus = nullptr;

    // Drops overlap when one starts before the last one's revert has ended: the settings found by the
    // first of them stay the ball's own, and only the latest drop gives them back.
    struct BodySettings {
        tb::physics::RigidbodyInterpolation Interpolation;
        float Drag = 0;
    };
    int _drops = 0;
    std::optional<BodySettings> _ownBody;
    std::vector<JointSettings> _ownSprings;
    bool _springsHeld = false;
};

}  // namespace Pomrel::Gameplay::Player
