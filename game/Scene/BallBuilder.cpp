#include "Scene/BallBuilder.h"

#include <memory>

#include "CodeBase/Game/HapticPlayer.h"
#include "CodeBase/Gameplay/Player/BoundCollision.h"
#include "CodeBase/Gameplay/Player/Crutch.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "Scene/BoardLayers.h"
#include "Scene/BoardPalette.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/MeshShapes.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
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

}  // namespace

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
