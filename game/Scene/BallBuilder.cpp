/*
 * Assembles the ball: Build makes four sibling objects under the root, gives the ball its body and
 * look, has BallEffectsBuilder fill in the paint, poof and fake ball, and then wires them into the
 * Player. The order follows what each step needs: the trail takes the body, the fake ball takes
 * the look's material, and the Player's settings take the addresses of parts built before it. The
 * Player and the renderers of both balls end up switched off, so neither ball shows until other
 * code turns it on.
 */
#include "Scene/BallBuilder.h"

#include <memory>

#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/HapticPlayer.h"
#include "CodeBase/Gameplay/Feedbacks/ParticlesFeedback.h"
#include "CodeBase/Gameplay/Feedbacks/ShaderScaleFeedback.h"
#include "CodeBase/Gameplay/Feedbacks/SoundFeedback.h"
#include "CodeBase/Gameplay/Player/BoundCollision.h"
#include "CodeBase/Gameplay/Player/Crutch.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "Scene/BallEffectsBuilder.h"
#include "Scene/BallTuning.h"
#include "Scene/BoardLayers.h"
#include "Scene/BoardPalette.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/MeshShapes.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace Pomrel::Scene {

using Gameplay::Player::Player;

tb::physics::Rigidbody& BallBuilder::AddBody(tb::GameObject& ball) {
    auto& body = ball.AddComponent<tb::physics::Rigidbody>();
    body.SetInterpolation(tb::physics::RigidbodyInterpolation::Interpolate);
    // With this on, the ball would be pulled down twice, once by the physics step and once by its
    // movement.
    body.SetUseGravity(false);
    auto& collider = ball.AddComponent<tb::physics::SphereCollider>(Radius);
    // One material object goes to both the collider and BoundCollision. Maximum lets the bouncier
    // surface of a touching pair decide, so against a surface of bounciness 0 the ball still
    // rebounds with 0.45.
    auto bounce = std::make_shared<const tb::physics::PhysicsMaterial>(tb::physics::PhysicsMaterial{
        .Bounciness = 0.45f, .Friction = 0.4f, .BounceCombine = tb::physics::PhysicsMaterialCombine::Maximum});
    collider.SetMaterial(bounce);
    ball.AddComponent<Gameplay::Player::BoundCollision>(Gameplay::Player::BoundCollision::Settings{
        &collider, bounce, tb::Layers::MaskOf(BoardLayers::Bounds)});
    return body;
}

namespace {

// The ball's own material: its colour, its size as its look shows it, and its rolling spots. Hidden
// until painting starts.
tb::render::MeshRenderer& AddLook(tb::GameObject& ball) {
    // Build later hands this same material object to the fake ball, so a colour or size set on it
    // shows on both while they share it.
    auto material = std::make_shared<tb::render::Material>(tb::render::Shader::Find("ball"));
    material->SetColor("_BaseColor", BoardPalette::Segments[0]);
    material->SetFloat("_ValueSize", BallBuilder::PaintSize);
    auto& renderer = ball.AddComponent<tb::render::MeshRenderer>();
    renderer.SetMesh(tb::MeshShapes::Sphere(BallBuilder::Radius, 40, 20));
    renderer.SetSharedMaterial(std::move(material));
    renderer.SetEnabled(false);
    return renderer;
}

// The ball squeezes, swells and bursts at its fullest as the drops fly (first step: the drops, whose
// length is when the ball vanishes), settling back to its size while hidden, with a bang. The bang
// rings on past the sequence, which counts only its first half, so the ball is back a moment after.
void AddPoofFeedbacks(tb::feedback::FeedbackPlayer& feedbacks, const BallEffectsBuilder::Poof& poof,
                      tb::render::MeshRenderer& look, const tb::audio::AudioClip* sound) {
    auto& drops = feedbacks.AddFeedback<Gameplay::Feedbacks::ParticlesFeedback>();
    drops.Label = "Poof drops";
    drops.BoundParticleSystem = poof.Particles;
    drops.Seconds = BallBuilder::PoofSeconds;
    auto& swell = feedbacks.AddFeedback<Gameplay::Feedbacks::ShaderScaleFeedback>();
    swell.Label = "Squeeze and swell";
    swell.AnimateScaleTarget = look;
    // Twice the drops' length, so the curve's peak at half time falls at 0.25 s, just as the drops
    // step ends. Both lengths come from PoofSeconds and must keep this ratio.
    swell.AnimateScaleDuration = 2 * BallBuilder::PoofSeconds;
    swell.RemapCurveZero = BallBuilder::PaintSize;
    swell.RemapCurveOne = BallBuilder::PaintSize * 1.5f;
    // Each key starts with a fraction of the duration and a curve value v, which the remap turns
    // into a size of 1 + 0.5v. At 0.12 x 0.5 s = 0.06 s, v = -0.45 gives 0.775; at 0.25 s, v = 1
    // gives 1.5; the last key brings it back to 1, ready for the next use.
    swell.AnimateScaleTweenX = {{0, 0, 0, 0}, {0.12f, -0.45f, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
    auto& bang = feedbacks.AddFeedback<Gameplay::Feedbacks::SoundFeedback>();
    bang.Label = "Bang";
    // The bang has a source of its own because the ball's source is set to loop for rolling and
    // painting.
    bang.Source = poof.Sound;
    bang.Sfx = sound;
    bang.TimeMultiplier = 0.45f;
}

// The settings hold addresses of the scene's parts, not copies, so those parts must exist before
// the Player is made and stay alive as long as it uses them.
Player::Settings Tuning(tb::render::MeshRenderer& look, tb::audio::AudioSource& source,
                        const BallEffectsBuilder::Paint& paint, const BallEffectsBuilder::Poof& poof,
                        tb::render::MeshRenderer& fakeBall) {
    Player::Settings settings;
    settings.BallMovement = BallTuning::Movement();
    settings.BallPaint = BallTuning::Paint();
    settings.ViewController = {.BallRenderer = &look,
                               .PoofParticle = &poof.Particles,
                               .PoofParticleSettingsChanger = &poof.Changer,
                               .PaintVFX = &paint.Trail,
                               .FakeBallRenderer = &fakeBall,
                               .MinBallSize = 0.5f,
                               .MaxBallSize = 2};
    settings.BallSound = {.AudioSource = &source,
                          .MinPitchRoll = 0.8f,
                          .MaxPitchRoll = 1.2f,
                          .MinPitchPaint = 0.9f,
                          .MaxPitchPaint = 1.5f,
                          .MaxVolumeRoll = 0.6f,
                          .MaxVolumePaint = 1};
    return settings;
}

}  // namespace

BallBuilder::Built BallBuilder::Build(tb::GameObject& root, const tb::audio::AudioMixerGroup* sfx,
                                      const tb::audio::AudioClip* poofSound) {
    tb::GameObject& ball = root.CreateChild("Ball");
    tb::physics::Rigidbody& body = AddBody(ball);
    tb::render::MeshRenderer& look = AddLook(ball);
    // The effects sit beside the ball, not under it, so they don't inherit the rotation of the
    // rolling body.
    BallEffectsBuilder::Paint paint = BallEffectsBuilder::BuildPaint(root.CreateChild("BallPaint"), body);
    BallEffectsBuilder::Poof poof = BallEffectsBuilder::BuildPoof(root.CreateChild("BallPoof"), sfx);
    tb::render::MeshRenderer& fakeBall =
        BallEffectsBuilder::BuildFakeBall(root.CreateChild("FakeBall"), Radius, look.SharedMaterial());
    auto& feedbacks = ball.AddComponent<tb::feedback::FeedbackPlayer>();
    AddPoofFeedbacks(feedbacks, poof, look, poofSound);
    auto& source = ball.AddComponent<tb::audio::AudioSource>();
    source.SetLoop(true);
    source.SetOutputGroup(sfx);
    auto& player = ball.AddComponent<Player>(Tuning(look, source, paint, poof, fakeBall));
    // These three are not part of the settings, so they have to be filled in here, while the root
    // is still pending and before the Player starts to use them.
    player.Body = &body;
    player.Feedbacks = &feedbacks;
    player.Renderer = &look;
    player.SetEnabled(false);
    // The splash reaches the ball by this route alone: Tuning passes on the trail and the poof,
    // but not paint.Splash.
    ball.AddComponent<Gameplay::Player::Crutch>(&paint.Splash);
    return {player, fakeBall};
}

}  // namespace Pomrel::Scene
