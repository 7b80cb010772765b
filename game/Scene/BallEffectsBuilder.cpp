#include "Scene/BallEffectsBuilder.h"

#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/PlayerVFX/LiquidParticleController.h"
#include "CodeBase/Gameplay/Tools/ParticleSettingsChanger.h"
#include "Scene/BoardLayers.h"
#include "Scene/BoardPalette.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshShapes.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MetaballRenderFeature.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

namespace Pomrel::Scene {
namespace {

using tb::particles::ParticleSystem;

// The one metaball pass of the world's render system, made on first use.
const std::shared_ptr<tb::render::Material>& MetaballMaterial(tb::World& world) {
    auto& render = world.GetSubsystem<tb::render::RenderSystem>();
    // Looking for the feature first keeps it to one per world: the first drops built add it, and
    // later ones take its material, so the settings below count only the first time.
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

// Drops of paint on `object`: drawn stretched along their flight as metaballs, falling onto the
// ground layers, where they stick.
ParticleSystem& AddDrops(tb::GameObject& object) {
    auto& drops = object.AddComponent<ParticleSystem>();
    drops.Main().StartColor = BoardPalette::Segments[0];
    // Little bounce and strong damping are what make the drops stay where they land instead of
    // skipping across the board.
    drops.Collision() = {.Enabled = true, .CollidesWith = BoardLayers::GroundMask(), .Bounce = 0.1f, .Dampen = 0.7f};
    auto& renderer = object.AddComponent<tb::particles::ParticleSystemRenderer>();
    renderer.Settings.Mode = tb::particles::ParticleRenderMode::Stretched;
    renderer.Settings.LengthScale = 1;
    renderer.Settings.VelocityScale = 0.06f;
    renderer.Settings.CustomMaterial = MetaballMaterial(object.GetScene().GetWorld());
    return drops;
}

// Thrown back and up from under the ball, falling onto the board, where they stick and shrink away: a
// wet streak behind the ball that stays a moment after it.
void TuneTrail(ParticleSystem& drops) {
    auto& main = drops.Main();
    main.StartLifetime = {0.6f, 1.0f};
    main.StartSpeed = {1.5f, 3.0f};
    main.StartSize = {0.2f, 0.38f};
    main.GravityModifier = 0.9f;
    // Room to spare: at 120 drops a second living at most 1 second, about 120 are alive at once.
    main.MaxParticles = 256;
    drops.Emission().RateOverTime = 120;
    drops.Shape() = {.Type = tb::particles::ShapeType::Cone, .Angle = 32, .Radius = 0.2f};
    // Pairs of life fraction and size factor: a drop of 0.38 starts at 0.228, is full size at 15 %
    // of its life and ends at 0, so it shrinks away instead of popping out.
    drops.OverLifetime().Size.Keys = {{0, 0.6f}, {0.15f, 1}, {0.7f, 0.8f}, {1, 0}};
    drops.OverLifetime().Drag = 1.5f;
}

// A burst of drops that its owner plays from the start, flying out of a hemisphere ahead of the emitter.
struct Burst {
    int Count = 0;
    tb::particles::RandomRange<float> Lifetime, Speed, Size;
    float Gravity = 1;
    float Radius = 0;
    // How much of the radius, from the outside in, drops may start from. The splash narrows it to
    // 0.1 to stay near the ball's surface of radius 0.5; the poof keeps 1 and fills its smaller
    // hemisphere.
    float RadiusThickness = 1;
    tb::particles::Curve SizeOverLifetime;
    float Drag = 0;
};

// Drops thrown up and out from the ball's surface as it lands (the emitter's forward is up), falling
// round it in a ring.
const Burst kSplash{.Count = 32,
                    .Lifetime = {0.6f, 0.9f},
                    .Speed = {2.5f, 4.5f},
                    .Size = {0.18f, 0.32f},
                    .Gravity = 1.5f,
                    .Radius = 0.5f,
                    .RadiusThickness = 0.1f,
                    .SizeOverLifetime = {{{0, 0.7f}, {0.2f, 1}, {0.75f, 0.8f}, {1, 0}}}};
// A fountain of the old segment's paint bursting out of the ball, falling all round it.
const Burst kPoof{.Count = 44,
                  .Lifetime = {0.9f, 1.4f},
                  .Speed = {2.5f, 5.5f},
                  .Size = {0.18f, 0.36f},
                  .Gravity = 1.3f,
                  .Radius = 0.35f,
                  .SizeOverLifetime = {{{0, 0.5f}, {0.1f, 1}, {0.75f, 0.85f}, {1, 0}}},
                  .Drag = 1.2f};

// Overwrites the emission, shape and lifetime settings that set a burst apart from the trail.
// Colour, collision and rendering stay as AddDrops left them, so that must run first.
void Tune(ParticleSystem& drops, const Burst& burst) {
    auto& main = drops.Main();
    // Without this and the next line the burst would go off as soon as the object wakes, and then
    // repeat.
    main.PlayOnAwake = false;
    main.Looping = false;
    main.Duration = 0.1f;
    // One burst fills the system exactly, so a second one fired while old drops are still alive
    // would be cut short unless they are cleared first.
    main.MaxParticles = burst.Count;
    main.StartLifetime = burst.Lifetime;
    main.StartSpeed = burst.Speed;
    main.StartSize = burst.Size;
    main.GravityModifier = burst.Gravity;
    drops.Emission().RateOverTime = 0;
    // The whole count leaves at time 0, and the zero rate above keeps stray drops from following
    // during the 0.1 s duration.
    drops.Emission().Bursts = {{0, burst.Count}};
    drops.Shape() = {.Type = tb::particles::ShapeType::Hemisphere,
                     .Radius = burst.Radius,
                     .RadiusThickness = burst.RadiusThickness};
    drops.OverLifetime().Size = burst.SizeOverLifetime;
    drops.OverLifetime().Drag = burst.Drag;
}

void FaceUp(tb::GameObject& object) {
    // Turning -90 degrees about X takes +Z, the forward axis, to +Y: (0, 0, 1) becomes (0, 1, 0).
    // The hemisphere then opens upwards.
    object.GetTransform().SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
}

}  // namespace

BallEffectsBuilder::Paint BallEffectsBuilder::BuildPaint(tb::GameObject& paint, tb::physics::Rigidbody& ball) {
    tb::GameObject& trail = paint.CreateChild("BallTrail");
    TuneTrail(AddDrops(trail));
    tb::GameObject& splashObject = paint.CreateChild("LandingSplash");
    FaceUp(splashObject);
    ParticleSystem& splash = AddDrops(splashObject);
    Tune(splash, kSplash);
    // Sits on the parent object and is made before the controller, whose settings take its
    // address.
    auto& changer = paint.AddComponent<Gameplay::ParticleSettingsChanger>();
    trail.AddComponent<Gameplay::PlayerVFX::LiquidParticleController>(Gameplay::PlayerVFX::LiquidParticleController::Settings{
        .ParticleSettingsChanger = &changer,
        .BallRb = &ball,
        .Offset = {0, 0.12f, 0},
        .SmallSpeedThreshold = 0.3f,
        .ReverseDirection = true});
    // The two halves differ in kind: the trail is returned as its object, the splash as its
    // particle system.
    return {trail, splash};
}

BallEffectsBuilder::Poof BallEffectsBuilder::BuildPoof(tb::GameObject& poof, const tb::audio::AudioMixerGroup* sfx) {
    FaceUp(poof);
    ParticleSystem& drops = AddDrops(poof);
    Tune(drops, kPoof);
    // No clip is set here; the sound feedback that uses this source brings its own.
    auto& sound = poof.AddComponent<tb::audio::AudioSource>();
    sound.SetOutputGroup(sfx);
    return {drops, poof.AddComponent<Gameplay::ParticleSettingsChanger>(), sound};
}

// The material is shared with the caller's renderer, not cloned, so the fake ball looks like the
// real one without being kept in step.
tb::render::MeshRenderer& BallEffectsBuilder::BuildFakeBall(tb::GameObject& fake, float radius,
                                                           std::shared_ptr<tb::render::Material> material) {
    // The mesh is enlarged by as much as the scale shrinks it: for a radius of 0.5 it is built at
    // 0.5 / 0.8 = 0.625, and 0.625 x 0.8 is 0.5 again. Code that animates the scale must therefore
    // treat 0.8, not 1, as the ball's true size; at 1 it would be a quarter too large.
    constexpr float kRestScale = 0.8f;
    fake.GetTransform().SetLocalScale(glm::vec3(kRestScale));
    auto& renderer = fake.AddComponent<tb::render::MeshRenderer>();
    renderer.SetMesh(tb::MeshShapes::Sphere(radius / kRestScale, 40, 20));
    renderer.SetSharedMaterial(std::move(material));
    renderer.SetEnabled(false);
    return renderer;
}

}  // namespace Pomrel::Scene
