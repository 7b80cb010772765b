#pragma once

namespace tb {
class GameObject;
}
namespace tb::audio {
class AudioClip;
class AudioMixerGroup;
}  // namespace tb::audio
namespace tb::physics {
class Rigidbody;
}
namespace tb::render {
class MeshRenderer;
}
namespace Pomrel::Gameplay::Player {
class Player;
}

namespace Pomrel::Scene {

// The ball: a rigid sphere with a bouncy surface that its movement alone pulls down (so it waits where
// the level flow puts it until play starts), its look, its installer (movement, painting, view, sound),
// the landing splash and the bounce control at the bounds; beside it the paint it trails and splashes,
// its poof with the feedback player that plays it, and the fake ball of its last jump. The Player
// starts switched off and the ball hidden: its view shows it when painting starts.
class BallBuilder {
public:
    static constexpr float Radius = 0.5f;
    // The ball material's "_ValueSize" at rest, the size the follow camera keeps its narrow lens for:
    // strokes of two thirds of it in radius, a little wider than the ball.
    static constexpr float PaintSize = 1;
    // Full stick: Speed x physics step = 3 units a second.
    static constexpr float Speed = 150;
    // Twice the world's gravity, all of it from the movement.
    static constexpr float GravityScale = 2;
    // The first feedback step: the poof's drops burst out this long before the ball vanishes.
    static constexpr float PoofSeconds = 0.25f;

    struct Built {
        Gameplay::Player::Player& Player;
        tb::render::MeshRenderer& FakeBall;
    };

    // The ball's body on `ball`: interpolated, with no gravity of its own, a sphere of Radius whose
    // surface bounces, and bounces harder off the bounds.
    static tb::physics::Rigidbody& AddBody(tb::GameObject& ball);

    // Builds under `root`, a pending object: "Ball", "BallPaint" (trail and splash), "BallPoof" and
    // "FakeBall". `poofSound` is played as the ball bursts.
    static Built Build(tb::GameObject& root, const tb::audio::AudioMixerGroup* sfx, const tb::audio::AudioClip* poofSound);
};

}  // namespace Pomrel::Scene
