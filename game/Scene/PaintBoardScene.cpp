/*
 * Puts the board scene together in a world: it loads the sound and level catalogues, makes six
 * pending root objects, lets the builders fill them, sets the game scope as the parent of the
 * scene scope and starts all six together. The interface is built first, because the scene step
 * needs the HUD, the popup manager and, for autoplay, the joystick. One mixer is shared by the
 * ball and the audio channels, so its groups are loaded before any of them is looked up by name.
 * The object returned holds only pointers to the flow, the segments and the ball, which stay
 * components of the scene.
 */
#include "Scene/PaintBoardScene.h"

#include "AssetPacks/InkSystem/Scripts/PaintManager.h"
#include "CodeBase/Catalogs/LevelCatalogReader.h"
#include "CodeBase/Game/AudioService.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Services/IAnalyticsService.h"
#include "CodeBase/Gameplay/Services/InputService.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/Popups/PopupGallery.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "CodeBase/UI/Popups/SettingsPopupView.h"
#include "Joystick/VirtualJoystickFloating.h"
#include "Scene/AutoPlayer.h"
#include "Scene/BallBuilder.h"
#include "Scene/BallShadow.h"
#include "Scene/BoardBuilder.h"
#include "Scene/BoardFlow.h"
#include "Scene/BoardGameScope.h"
#include "Scene/BoardGoButton.h"
#include "Scene/BoardLayers.h"
#include "Scene/BoardPalette.h"
#include "Scene/BoardPicture.h"
#include "Scene/BoardSceneScope.h"
#include "Scene/BoardSegments.h"
#include "Scene/BoardHudRules.h"
#include "Scene/ExitWindowBuilder.h"
#include "Scene/GalleryBuilder.h"
#include "Scene/HudBuilder.h"
#include "Scene/JoystickBuilder.h"
#include "Scene/SettingsBuilder.h"
#include "Scene/UiKit.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/World.h"
#include "engine/di/StartScene.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace Pomrel::Scene {
namespace {

// Only a recipe: the manager is added to the root that the callback is given, so nothing joins the
// scene in this function.
tb::Template GameManagerPrefab() {
    return tb::Template("GameManager", [](tb::GameObject& root) { root.AddComponent<Game::GameManager>(); });
}

// Each channel gets a child object with its own source, so its volume can be set without touching
// the others. The child owns the source; the returned pointer is only borrowed.
tb::audio::AudioSource* Channel(tb::GameObject& root, const char* name, const tb::audio::AudioMixerGroup* group) {
    auto& source = root.CreateChild(name).AddComponent<tb::audio::AudioSource>();
    source.SetOutputGroup(group);
    return &source;
}

// The interface channels go to "SFX", the music to "Music".
tb::Template GeneralAudioSourcePrefab(tb::audio::AudioMixer& mixer) {
    // The mixer is captured by reference, so it must outlive this template and not just this call.
    // The group names are looked up when the callback runs.
    return tb::Template("GeneralAudioSource", [&mixer](tb::GameObject& root) {
        auto& channels = root.AddComponent<Game::GeneralAudioSource>();
        channels.UIButtons_SFXChannel = Channel(root, "UIButtons", mixer.FindGroup("SFX"));
        channels.UI_SFXChannel = Channel(root, "UI", mixer.FindGroup("SFX"));
        channels.MusicChannel = Channel(root, "Music", mixer.FindGroup("Music"));
        channels.MusicChannel->SetVolume(0.7f);
    });
}

// A one-shot burst: with no emission over time, each play releases 12 particles at time 0, which
// live for half a second and fall under full gravity. It neither loops nor plays on awake, so it
// stays still until something plays it.
tb::particles::ParticleSystem& AddSplash(tb::GameObject& root) {
    auto& splash = root.CreateChild("LandingSplash").AddComponent<tb::particles::ParticleSystem>();
    splash.Main().PlayOnAwake = false;
    splash.Main().Looping = false;
    splash.Main().Duration = 0.2f;
    splash.Main().StartLifetime = 0.5f;
    splash.Main().GravityModifier = 1;
    splash.Emission().RateOverTime = 0;
    splash.Emission().Bursts.push_back({0, 12});
    return splash;
}

// Sets up the sweep in board coordinates centred on the origin, from -reach to +reach on both
// axes. The radius comes off both half sizes, so the ball's rim meets the bound when its centre is
// at the limit: half sizes of 5 and 8 with a radius of 0.5 would give a reach of 4.5 and 7.5.
AutoPlayer& AddAutoPlayer(tb::GameObject& root, VirtualJoystick& joystick) {
    // Up to the bounds: the strokes trail the ball, so turning any earlier leaves the edges bare.
    glm::vec2 reach = glm::vec2(BoardPicture::HalfWidth, BoardPicture::HalfDepth) - BallBuilder::Radius;
    // Lanes lie 0.8 of a stripe apart, so neighbouring strokes overlap by a fifth and leave no
    // gap. A paint size of 0.75 would give a stripe of 1 and lanes 0.8 apart.
    float stripe = 2 * BallBuilder::PaintSize / 1.5f;
    return root.CreateChild("AutoPlayer").AddComponent<AutoPlayer>(AutoPlayer::Settings{.AreaMin = -reach,
                                                                                  .AreaMax = reach,
                                                                                  .LaneSpacing = stripe * 0.8f,
                                                                                  .ArriveDistance = 0.1f,
                                                                                  .Joystick = &joystick});
}

// The windows over the HUD on a canvas of their own: settings and gallery as popups, the exit window
// last, over everything.
UI::Popups::PopupManager& BuildPopups(tb::GameObject& popups, const UiKit& kit, UI::HUD::HudManager& hud) {
    // The canvas goes on the root before any window is built beneath it.
    UiKit::Canvas(popups);
    auto& manager = popups.AddComponent<UI::Popups::PopupManager>();
    // Braced entries are evaluated from left to right, so the settings window is made before the
    // gallery. The exit window is not entered here, so the manager cannot find it by popup type.
    manager._popupsDic.Dictionary = {{UI::Popups::PopupType::Settings, &SettingsBuilder::Build(popups, kit)},
                                     {UI::Popups::PopupType::Gallery, &GalleryBuilder::Build(popups, kit, hud)}};
    ExitWindowBuilder::Build(popups, kit);
    return manager;
}

}  // namespace

// Creation order, build order and start order differ on purpose. Roots are created in teardown
// order, filled in the order their builders depend on one another, and started with the game
// scope's root first and the scene scope's root second, ahead of the objects that are injected
// from them.
PaintBoardScene PaintBoardScene::Build(tb::World& world, const Options& options) {
    BoardLayers::Name(world.GetLayers());
    Light(world);
    auto& audio = world.GetSubsystem<tb::audio::AudioSystem>();
    tb::audio::AudioMixer& mixer = audio.CreateMixer();
    // The groups must be in the mixer before the ball's builder is handed "SFX" further down. The
    // catalogues are also read before any root exists, so a load that throws leaves no half-built
    // objects in the scene.
    mixer.AddGroups(options.ContentFolder / "sounds" / "mixer.json");
    auto catalog = Catalogs::SoundCatalog::Load(audio, options.ContentFolder / "sounds" / "catalog.json");
    auto levels = Catalogs::LevelCatalogReader::Load(options.ContentFolder / "levels" / "catalog.json",
                                                     tb::ContentRoot(options.ContentFolder));

    // Roots are torn down in the order they are made: everything that holds on to a scope's services
    // goes before the scopes themselves, which come last.
    tb::Scene& scene = world.GetScene();
    tb::GameObject& hud = scene.CreatePending("Hud");
    tb::GameObject& controls = scene.CreatePending("Joystick");
    tb::GameObject& popups = scene.CreatePending("Popups");
    tb::GameObject& paint = scene.CreatePending("PaintManager");
    tb::GameObject& root = scene.CreatePending("Scene");
    tb::GameObject& game = scene.CreatePending("Game");

    // The kit lives only until this function returns, so the builders must finish with it during
    // their calls.
    UiKit kit;
    // The HUD comes before the popups because the gallery is built with its manager.
    HudBuilder::Built builtHud = HudBuilder::Build(hud, kit);
    UI::Popups::PopupManager& popupManager = BuildPopups(popups, kit, builtHud.Manager);
    // The joystick is built whether or not autoplay is on; the option only decides if its address
    // is passed on to the scene step.
    VirtualJoystick& joystick = *JoystickBuilder::Build(controls).Joystick;
    controls.AddComponent<BoardGoButton>();
    paint.AddComponent<PaintManager>();
    PaintBoardScene built;
    // A member call, unlike the other helpers, because it fills in the three pointers of the
    // object being built.
    BoardSceneScope& sceneScope =
        built.BuildScene(root, mixer, options.Autoplay ? &joystick : nullptr, builtHud, popupManager);
    // The parent link has to be in place before the start below, when the scopes are built. Both
    // catalogues are moved into the game scope here, so the locals must not be used afterwards.
    sceneScope.SetParentScope(
        &AddGameScope(game, mixer, {std::move(catalog), std::move(levels)}, options.ContentFolder));
    // These three roots lie outside the scene scope's own object, so they are registered by hand,
    // and before the start.
    sceneScope.AddObjectToInject(hud);
    sceneScope.AddObjectToInject(popups);
    sceneScope.AddObjectToInject(controls);
    // The joystick's canvas is enabled before the HUD's and the popups', so their buttons lie over its
    // touch area.
    tb::di::StartScene({&game, &root, &controls, &hud, &popups, &paint});
    // The pointers in the result are valid only as long as the scene's objects are.
    return built;
}

// The audio service is added while the settings are being filled in, so it is already on the
// object when the scope is added. The catalogues arrive by value and are moved on, which leaves
// the scope as their holder.
BoardGameScope& PaintBoardScene::AddGameScope(tb::GameObject& game, tb::audio::AudioMixer& mixer, Catalogues catalogs,
                                             const std::filesystem::path& content) {
    return game.AddComponent<BoardGameScope>(BoardGameScope::Settings{
        .InputSystem = &game.GetScene().GetWorld().GetSubsystem<tb::input::InputSystem>(),
        .ControlsFile = content / "input" / "controls.json",
        .AudioService = &game.AddComponent<Game::AudioService>(mixer),
        .SoundCatalog = std::move(catalogs.Sounds),
        .LevelCatalog = std::move(catalogs.Levels),
        .GameManagerPrefab = GameManagerPrefab(),
        .GeneralAudioSourcePrefab = GeneralAudioSourcePrefab(mixer)});
}

// Builds everything on the board, then adds the scope last, since its settings need the finished
// components. A null joystick means that no built-in player is made.
BoardSceneScope& PaintBoardScene::BuildScene(tb::GameObject& root, tb::audio::AudioMixer& mixer,
                                             VirtualJoystick* autoplayJoystick, const HudBuilder::Built& hud,
                                             UI::Popups::PopupManager& popups) {
    tb::render::Camera& camera = AddCamera(root);
    std::vector<Paintable*> paintables = BoardBuilder::Build(root.CreateChild("Board"));
    tb::GameObject& ball = root.CreateChild("Ball");
    // Stored before the trail is built, because the trail's builder takes the ball. The splash is
    // created as a child of the scene root, not of the ball, so it does not move along with it.
    _ball = &BallBuilder::Build(ball, mixer.FindGroup("SFX"), AddSplash(root));
    root.CreateChild("BallShadow").AddComponent<BallShadow>(ball.GetTransform(), 2 * BallBuilder::Radius);
    tb::GameObject& trail = root.CreateChild("BallTrail");
    BallBuilder::BuildTrail(trail, *_ball);
    tb::GameObject& level = root.CreateChild("Level");
    // The paintables are handed over here, so the local list must not be read below this line.
    _segments = &level.AddComponent<BoardSegments>(std::move(paintables));
    _flow = &level.AddComponent<BoardFlow>();
    auto& scope = root.AddComponent<BoardSceneScope>(BoardSceneScope::Settings{.Flow = _flow,
                                                                               .Segments = _segments,
                                                                               .Player = _ball,
                                                                               .MainCamera = &camera,
                                                                               .HudManager = &hud.Manager,
                                                                               .PopupManager = &popups});
    // What is registered here gets its services from the scene scope; the shadow is left out and
    // takes all it needs through its constructor arguments.
    scope.AddObjectToInject(ball);
    scope.AddObjectToInject(trail);
    scope.AddObjectToInject(level.CreateChild("HudRules").AddComponent<BoardHudRules>(hud.SegmentFill).GetGameObject());
    if (autoplayJoystick) scope.AddObjectToInject(AddAutoPlayer(root, *autoplayJoystick).GetGameObject());
    return scope;
}

// Upright and looking down the board from beyond its near edge, so the picture fills a phone screen
// held upright with room for the bar above it.
tb::render::Camera& PaintBoardScene::AddCamera(tb::GameObject& root) {
    // The camera stands 13.5 up and 7.2 behind the point it looks at, so it looks down at about 62
    // degrees. Moving only the position changes this tilt as well as the distance, since the
    // target is fixed.
    tb::GameObject& object = root.CreateChild("Main Camera");
    auto& camera = object.AddComponent<tb::render::Camera>();
    camera.FieldOfView = 50;
    camera.BackgroundColor = BoardPalette::Background;
    object.GetTransform().SetPosition({0, 13.5f, -7.5f});
    object.GetTransform().LookAt({0, 0, -0.3f});
    return camera;
}

// Light from the upper left: the ball is modelled by it, and its shadow falls to the right, where the
// camera sees it beside the ball rather than hidden behind it.
void PaintBoardScene::Light(tb::World& world) {
    // For every unit of height a shadow is thrown 0.6 to the right and 0.1 towards the camera. The
    // vector is normalized, so only the ratios of its parts matter.
    world.GetSubsystem<tb::render::RenderSystem>().GetLighting().Direction = glm::normalize(glm::vec3(0.6f, -1, -0.1f));
}

}  // namespace Pomrel::Scene
