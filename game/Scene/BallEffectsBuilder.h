#pragma once

#include <memory>

namespace tb {
class GameObject;
}
namespace tb::audio {
class AudioMixerGroup;
class AudioSource;
}  // namespace tb::audio
namespace tb::particles {
class ParticleSystem;
}
namespace tb::physics {
class Rigidbody;
}
namespace tb::render {
class Material;
class MeshRenderer;
}  // namespace tb::render
namespace Pomrel::Gameplay {
class ParticleSettingsChanger;
}

namespace Pomrel::Scene {

// What the ball shows besides itself, each on a pending object beside it to be injected with it. The
// drops of paint (trail, splash, poof) are metaballs of the world's one MetaballRenderFeature, made on
// first use: they melt together into glossy liquid, fall onto the board, stick and shrink away.
class BallEffectsBuilder {
public:
    struct Paint {
        // The liquid the ball trails: thrown back from under it in the current segment's colour.
        tb::GameObject& Trail;
        // Thrown up around the ball where it lands, in the same colour as the trail.
        tb::particles::ParticleSystem& Splash;
    };
    struct Poof {
        // A fountain of drops bursting from the ball, recoloured by the changer on the same object.
        tb::particles::ParticleSystem& Particles;
        Gameplay::ParticleSettingsChanger& Changer;
        tb::audio::AudioSource& Sound;
    };

    // On `paint`: one changer for both, the trail and the splash below it; the trail follows `ball`.
    static Paint BuildPaint(tb::GameObject& paint, tb::physics::Rigidbody& ball);
    static Poof BuildPoof(tb::GameObject& poof, const tb::audio::AudioMixerGroup* sfx);
    // The ball's double for its last jump, hidden until then: as big as the ball of `radius` at its
    // scale of 0.8, so that the jump's Y scale up to 1 stretches it as it flies.
    static tb::render::MeshRenderer& BuildFakeBall(tb::GameObject& fake, float radius,
                                                   std::shared_ptr<tb::render::Material> material);
};

}  // namespace Pomrel::Scene
