#include "Scene/BallBuilder.h"

#include <memory>

#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/HapticPlayer.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Player/BoundCollision.h"
#include "CodeBase/Gameplay/Player/Crutch.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/PlayerVFX/LiquidParticleController.h"
#include "CodeBase/Gameplay/Tools/ParticleSettingsChanger.h"
#include "Scene/BoardLayers.h"
#include "Scene/BoardPalette.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/MeshShapes.h"
#include "engine/core/World.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MetaballRenderFeature.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

namespace Pomrel::Scene {
namespace {

using Gameplay::Player::Player;

tb::render::MeshRenderer& AddLook(tb::GameObject& ball) {
    // The ball's own material: its colour, its size as its look shows it, and its rolling spots.
    auto material = std::make_shared<tb::render::Material>(tb::render::Shader::Find("ball"));
    material->SetColor("_BaseColor", BoardPalette::Segments[0]);
    material->SetFloat("_ValueSize", BallBuilder::PaintSize);
    auto& renderer = ball.AddComponent<tb::render::MeshRenderer>();
    renderer.SetMesh(tb::MeshShapes::Sphere(BallBuilder::Radius, 40, 20));
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

Player::Settings Tuning(tb::render::MeshRenderer& renderer, tb::audio::AudioSource& source) {
    Player::Settings settings;
    settings.BallMovement = {.GravityScale = 1,
                             .Speed = BallBuilder::Speed,
                             .MoveThreshold = 0.1f,
                             .GroundLayer = BoardLayers::GroundMask()};
    settings.BallPaint = {.PaintableMask = tb::Layers::MaskOf(BoardLayers::Paintable), .PaintDistance = 0.1f};
    settings.ViewController.BallRenderer = &renderer;
    settings.ViewController.MinBallSize = 0.5f;
    settings.ViewController.MaxBallSize = 2;
    settings.BallSound = {.AudioSource = &source,
                          .MinPitchRoll = 0.8f,
                          .MaxPitchRoll = 1.2f,
                          .MinPitchPaint = 0.9f,
                          .MaxPitchPaint = 1.5f,
                          .MaxVolumeRoll = 0.6f,
                          .MaxVolumePaint = 1};
    return settings;
}

// Drops thrown back and up from under the ball, falling onto the board, where they stick and shrink
// away: a wet streak behind the ball that stays a moment after it.
void TuneDrops(tb::particles::ParticleSystem& drops) {
    auto& main = drops.Main();
    main.StartLifetime = {0.6f, 1.0f};
    main.StartSpeed = {1.5f, 3.0f};
    main.StartSize = {0.2f, 0.38f};
    main.StartColor = BoardPalette::Segments[0];
    main.GravityModifier = 0.9f;
    main.MaxParticles = 256;
    drops.Emission().RateOverTime = 120;
    drops.Shape() = {.Type = tb::particles::ShapeType::Cone, .Angle = 32, .Radius = 0.2f};
    drops.OverLifetime().Size.Keys = {{0, 0.6f}, {0.15f, 1}, {0.7f, 0.8f}, {1, 0}};
    drops.OverLifetime().Drag = 1.5f;
    drops.Collision() = {.Enabled = true, .CollidesWith = BoardLayers::GroundMask(), .Bounce = 0.1f, .Dampen = 0.7f};
}

// The one metaball pass of the world's render system, made on first use.
const std::shared_ptr<tb::render::Material>& MetaballMaterial(tb::World& world) {
    auto& render = world.GetSubsystem<tb::render::RenderSystem>();
    if (auto* feature = render.FindFeature<tb::render::MetaballRenderFeature>())
        return feature->GetSettings().MetaballMaterial;
    auto material = std::make_shared<tb::render::Material>(tb::render::Shader::Find("metaballParticle"));
    return render.AddFeature<tb::render::MetaballRenderFeature>(tb::render::MetaballRenderFeature::Settings{
                                                                    .MetaballMaterial = material,
                                                                    .Downsampling = 2,
                                                                    .BlurPasses = 2,
                                                                    .BlurDistance = 0.6f})
        .GetSettings()
        .MetaballMaterial;
}

}  // namespace

void BallBuilder::BuildTrail(tb::GameObject& trail, Player& ball) {
    auto& drops = trail.AddComponent<tb::particles::ParticleSystem>();
    TuneDrops(drops);
    auto& renderer = trail.AddComponent<tb::particles::ParticleSystemRenderer>();
    renderer.Settings.Mode = tb::particles::ParticleRenderMode::Stretched;
    renderer.Settings.LengthScale = 1;
    renderer.Settings.VelocityScale = 0.06f;
    renderer.Settings.CustomMaterial = MetaballMaterial(trail.GetScene().GetWorld());
    auto& changer = trail.AddComponent<Gameplay::ParticleSettingsChanger>();
    trail.AddComponent<Gameplay::PlayerVFX::LiquidParticleController>(Gameplay::PlayerVFX::LiquidParticleController::Settings{
        .ParticleSettingsChanger = &changer,
        .BallRb = ball.Body,
        .Offset = {0, 0.12f, 0},
        .SmallSpeedThreshold = 0.3f,
        .ReverseDirection = true});
}

Player& BallBuilder::Build(tb::GameObject& ball, const tb::audio::AudioMixerGroup* sfx,
                           tb::particles::ParticleSystem& splash) {
    auto& body = ball.AddComponent<tb::physics::Rigidbody>();
    body.SetInterpolation(tb::physics::RigidbodyInterpolation::Interpolate);
    auto& collider = ball.AddComponent<tb::physics::SphereCollider>(Radius);
    auto bounce = std::make_shared<const tb::physics::PhysicsMaterial>(tb::physics::PhysicsMaterial{
        .Bounciness = 0.45f, .Friction = 0.4f, .BounceCombine = tb::physics::PhysicsMaterialCombine::Maximum});
    collider.SetMaterial(bounce);
    tb::render::MeshRenderer& renderer = AddLook(ball);
    auto& feedbacks = ball.AddComponent<tb::feedback::FeedbackPlayer>();
    auto& source = ball.AddComponent<tb::audio::AudioSource>();
    source.SetLoop(true);
    source.SetOutputGroup(sfx);
    auto& player = ball.AddComponent<Player>(Tuning(renderer, source));
    player.Body = &body;
    player.Feedbacks = &feedbacks;
    player.Renderer = &renderer;
    player.SetEnabled(false);
    ball.AddComponent<Gameplay::Player::Crutch>(&splash);
    ball.AddComponent<Gameplay::Player::BoundCollision>(Gameplay::Player::BoundCollision::Settings{
        &collider, bounce, tb::Layers::MaskOf(BoardLayers::Bounds)});
    return player;
}

}  // namespace Pomrel::Scene
