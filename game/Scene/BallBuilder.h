#pragma once

namespace tb {
class GameObject;
}
namespace tb::audio {
class AudioMixerGroup;
}
namespace tb::particles {
class ParticleSystem;
}
namespace Pomrel::Gameplay::Player {
class Player;
}

namespace Pomrel::Scene {

// The ball as the game has it so far: a rigid sphere with a bouncy surface, its look, its feedback
// player and looping sound source, its installer (movement, painting, sizes, sound), the landing
// splash and the bounce control at the bounds. The Player starts switched off.
class BallBuilder {
public:
    static constexpr float Radius = 0.5f;
    // The ball material's "_ValueSize": strokes of two thirds of it in radius, a little wider than the ball.
    static constexpr float PaintSize = 1.05f;
    // Full stick: Speed x physics step = 3 units a second.
    static constexpr float Speed = 150;

    // Builds on `ball`, a pending object; `splash` is played where the ball first lands.
    static Gameplay::Player::Player& Build(tb::GameObject& ball, const tb::audio::AudioMixerGroup* sfx,
                                           tb::particles::ParticleSystem& splash);
    // The liquid paint the ball trails, on `trail` (a pending object beside the ball, to be injected):
    // drops thrown back from under the ball that splat onto the board and melt together as metaballs
    // of the current segment's colour.
    static void BuildTrail(tb::GameObject& trail, Gameplay::Player::Player& ball);
};

}  // namespace Pomrel::Scene
