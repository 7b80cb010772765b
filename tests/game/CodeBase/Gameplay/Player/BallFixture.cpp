/*
 * Builds the world that the ball tests share: subsystems, services, named layers, the ball itself
 * and surfaces to roll on or paint. A ball is made in two stages. First it is put together as a
 * pending object with its components and settings; then the service container is built around it
 * and the scene takes it in. MakeBall does both, while PendingBall and Register let a test step in
 * between. Ground and segments go straight into the scene.
 */
#include "tests/game/CodeBase/Gameplay/Player/BallFixture.h"

#include <cstdint>
#include <filesystem>
#include <utility>

#include "CodeBase/Catalogs/LevelCatalog.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Gameplay/Services/IAnalyticsService.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/MeshShapes.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/core/ContentRoot.h"

namespace Pomrel::Gameplay::Player::test {

namespace {

const std::filesystem::path kContent(TINTBALL_CONTENT_DIR);

// The object is switched off before the component is added, so the flow can be registered as a
// service without ever sitting on an active object.
Game::SceneEntryPoint& SleepingFlow(tb::Scene& scene) {
    tb::GameObject& object = scene.CreateObject("Level");
    object.SetActive(false);
    return object.AddComponent<Game::SceneEntryPoint>();
}

// `size` x `size` in the XZ plane, facing up, texture coordinates 0..1 across it.
std::shared_ptr<tb::Mesh> FlatGrid(float size, int cells) { return tb::MeshShapes::Plane(size, cells); }

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// The input service takes the input system and the sound catalog takes the audio system, so those
// two must be declared earlier.
BallFixture::BallFixture()
    : tasks(GetWorld().AddSubsystem<tb::task::TaskScheduler>(GetWorld())),
      input(GetWorld().AddSubsystem<tb::input::InputSystem>(GetWorld().GetKeyboard())),
      physics(tb::physics::PhysicsWorld::Of(GetWorld())),
      haptics(GetWorld().AddSubsystem<tb::services::HapticsOutput>(GetWorld().GetEvents(), false)),
      audio(GetWorld().AddSubsystem<tb::audio::AudioSystem>(tb::audio::AudioOutput::Null)),
      runner(GetWorld(), kStep),
      gameManager(GetWorld().GetScene().CreateObject("GameManager").AddComponent<Game::GameManager>()),
      flow(SleepingFlow(GetWorld().GetScene())),
      inputService(input, tb::ContentRoot(kContent), kContent / "input" / "controls.json"),
      soundCatalog(Catalogs::SoundCatalog::Load(audio, tb::ContentRoot(kContent), kContent / "sounds" / "catalog.json")),
      ballMaterial(std::make_shared<tb::render::Material>(tb::render::Shader::Find("lit"))),
      segmentMaterial(std::make_shared<tb::render::Material>(tb::render::Shader::Find("segment"))) {
    inputService.Initialize();
    tb::Layers& layers = GetWorld().GetLayers();
    layers.SetName(kPaintableLayer, "Paintable");
    layers.SetName(kNonPaintableLayer, "NonPaintable");
    layers.SetName(kGroundLayer, "Ground");
}

// The ground mask covers all three layers, so the ball can count any of them as ground, while the
// paint mask takes the paintable one alone. The renderer and audio source are left unset because
// they do not exist until PendingBall adds them.
Player::Settings BallFixture::DefaultSettings() {
    Player::Settings settings;
    settings.BallMovement = {.GravityScale = 1,
                             .Speed = 150,
                             .MoveThreshold = 0.1f,
                             .GroundLayer = tb::Layers::MaskOf(kPaintableLayer) |
                                            tb::Layers::MaskOf(kNonPaintableLayer) |
                                            tb::Layers::MaskOf(kGroundLayer)};
    settings.BallPaint = {.PaintableMask = tb::Layers::MaskOf(kPaintableLayer), .PaintDistance = 0.1f};
    settings.ViewController.MinBallSize = 0.5f;
    settings.ViewController.MaxBallSize = 2;
    settings.BallSound = {.MinPitchRoll = 0.8f,
                          .MaxPitchRoll = 1.2f,
                          .MinPitchPaint = 0.9f,
                          .MaxPitchPaint = 1.5f,
                          .MaxVolumeRoll = 0.6f,
                          .MaxVolumePaint = 1};
    return settings;
}

Player& BallFixture::MakeBall(Player::Settings settings, glm::vec3 position, bool enabled,
                              const std::function<void(tb::GameObject&)>& extend) {
    Player& player = PendingBall(std::move(settings), position, enabled);
    // Runs when the ball has its own components but is not yet wired or in the scene, so what it
    // adds is there before the ball goes live.
    if (extend) extend(player.GetGameObject());
    return Register(player);
}

// The container is built before the scene takes the object in, so that wiring comes first. The
// scope is kept in a member and replaced on each call, so it belongs to the ball registered last.
Player& BallFixture::Register(Player& player) {
    tb::di::ContainerBuilder builder;
    RegisterServices(builder, inputService);
    builder.RegisterComponent(player);
    scope = builder.Build();
    GetWorld().GetScene().Register(player.GetGameObject());
    return player;
}

// The parameter hides the fixture's member of the same name, which is the input system. It lets a
// caller supply a different input service from the fixture's own.
void BallFixture::RegisterServices(tb::di::ContainerBuilder& builder, Services::InputService& input) {
    builder.RegisterInstance(gameManager);
    builder.RegisterInstance(flow);
    builder.RegisterInstance(input);
    builder.RegisterInstance(signalBus);
    builder.RegisterInstance(hapticPlayer);
    builder.RegisterInstance(soundCatalog);
}

// Returns a ball that is not in the scene yet; it still has to be passed to Register. Settings
// come by value because the ball's own renderer and source are written into them here.
Player& BallFixture::PendingBall(Player::Settings settings, glm::vec3 position, bool enabled,
                                 const BodyMaker& addBody) {
    tb::GameObject& ball = GetWorld().GetScene().CreatePending("Ball");
    ball.GetTransform().SetPosition(position);
    tb::physics::Rigidbody* body = nullptr;
    if (addBody) {
        // A custom maker has to add the collider as well, since the default sphere of radius 0.5
        // comes only with the default body.
        body = &addBody(ball);
    } else {
        body = &ball.AddComponent<tb::physics::Rigidbody>();
        ball.AddComponent<tb::physics::SphereCollider>(0.5f);
    }
    auto& renderer = ball.AddComponent<tb::render::MeshRenderer>();
    renderer.SetSharedMaterial(ballMaterial);
    auto& feedbacks = ball.AddComponent<tb::feedback::FeedbackPlayer>();
    auto& source = ball.AddComponent<tb::audio::AudioSource>();
    source.SetLoop(true);
    // Both pointers must be set before the player is added, because it receives the settings at
    // construction.
    settings.ViewController.BallRenderer = &renderer;
    settings.BallSound.AudioSource = &source;
    auto& player = ball.AddComponent<Player>(settings);
    player.Body = body;
    player.Feedbacks = &feedbacks;
    player.Renderer = &renderer;
    player.SetEnabled(enabled);
    return player;
}

tb::GameObject& BallFixture::Ground(float top, int layer, glm::vec3 centre) {
    tb::GameObject& ground = GetWorld().GetScene().CreateObject("Ground");
    ground.SetLayer(layer);
    // The box is 1 high and placed by its centre, so half a unit is taken off to bring its upper
    // face to the wanted height. With top 0 and centre 0 it spans -1 to 0.
    ground.GetTransform().SetPosition(centre + glm::vec3(0, top - 0.5f, 0));
    ground.AddComponent<tb::physics::BoxCollider>(glm::vec3(20, 1, 20));
    return ground;
}

Paintable& BallFixture::Segment(const std::string& name, glm::vec3 centre, int layer, float size) {
    tb::GameObject& object = GetWorld().GetScene().CreateObject(name);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(centre);
    // One mesh serves both drawing and collision, so a point hit on the collider lies on the
    // surface that is drawn.
    std::shared_ptr<tb::Mesh> mesh = FlatGrid(size, 8);
    auto& renderer = object.AddComponent<tb::render::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetSharedMaterial(segmentMaterial);
    object.AddComponent<tb::physics::MeshCollider>(mesh);
    auto& segment = object.AddComponent<Paintable>();
    segment.color = {0, 0, 1, 1};
    // Called by hand once the renderer, collider and colour are in place.
    segment.Init();
    return segment;
}

}  // namespace Pomrel::Gameplay::Player::test
