#pragma once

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
}
namespace tb::render {
class MeshRenderer;
}
namespace Pomrel::Game {
class GameManager;
class HapticPlayer;
class SignalBus;
}  // namespace Pomrel::Game

namespace Pomrel::Gameplay::Player {

class BallPaint;
class Player;

// The ball's visible state: its size as the shaders see it, and showing or hiding it. A member of
// the Player that is only injected, not collected as a listener.
class BallViewController {
public:
    // Authored on the Player.
    struct Settings {
        // The ball's visible mesh; expected to be Player::Renderer. Its material is the ball's own.
        tb::render::MeshRenderer* BallRenderer = nullptr;
        tb::particles::ParticleSystem* PoofParticle = nullptr;
        // Played when the ball vanishes; may be empty.
        tb::audio::AudioSource* AudioSource = nullptr;
        tb::GameObject* PaintVFX = nullptr;
        tb::render::MeshRenderer* FakeBallRenderer = nullptr;
        float MinBallSize = 0;
        float MaxBallSize = 0;
    };

    explicit BallViewController(const Settings& settings);

    void Construct(Player& player, Game::HapticPlayer& hapticPlayer, Game::GameManager& gameManager,
                   Game::SignalBus& signalBus);

    float MinSize() const { return _minBallSize; }
    float MaxSize() const { return _maxBallSize; }
    // The ball's size as its shaders and its scale feedback see it: "_ValueSize" of its material.
    float CurrentSize() const;
    // Hides the ball.
    void Disable();

private:
    tb::render::MeshRenderer* _ballRenderer;
    tb::particles::ParticleSystem* _poofParticle;
    tb::audio::AudioSource* _audioSource;
    tb::GameObject* _paintVFX;
    tb::render::MeshRenderer* _fakeBallRenderer;
    float _minBallSize;
    float _maxBallSize;

    const int _hashSize;
    tb::Transform* _ballTransform = nullptr;
    tb::physics::Rigidbody* _body = nullptr;
    tb::feedback::FeedbackPlayer* _feedbackPlayer = nullptr;
    BallPaint* _ballPaint = nullptr;
    Game::HapticPlayer* _hapticPlayer = nullptr;
    Game::GameManager* _gameManager = nullptr;
    Player* _player = nullptr;
    Game::SignalBus* _signalBus = nullptr;
};

}  // namespace Pomrel::Gameplay::Player
