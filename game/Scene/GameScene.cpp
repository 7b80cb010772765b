/*
 * Assembles the whole game in a world: it loads the catalogs and the mixer, creates the root
 * objects as pending, lets the builders fill them, links the dependency scopes and then starts
 * everything in one call. Order matters throughout, because later builders take references to what
 * earlier ones made: the HUD comes before the popups, and the popups before the scene. The
 * GameScene value that is returned holds plain pointers to components such as the ball and the
 * level's entry point; the objects themselves belong to the world's scene.
 */
#include "Scene/GameScene.h"

#include "AssetPacks/InkSystem/Scripts/PaintManager.h"
#include "CodeBase/Catalogs/LevelCatalog.h"
#include "CodeBase/Catalogs/LevelCatalogReader.h"
#include "CodeBase/DI/GameLifetimeScope.h"
#include "CodeBase/DI/SceneLifetimeScope.h"
#include "CodeBase/Game/AudioService.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SaveLoad/PaintingStore.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Camera/PictureReveal.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Rules/Rules.h"
#include "CodeBase/Gameplay/Services/IAnalyticsService.h"
#include "CodeBase/Gameplay/Services/InputService.h"
#include "CodeBase/Gameplay/Tools/StateDrivenCamera.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/Popups/PopupGallery.h"
#include "CodeBase/UI/Popups/PopupGoalView.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "CodeBase/UI/Popups/SettingsPopupView.h"
#include "CodeBase/UI/Popups/WinPopupView.h"
#include "Joystick/VirtualJoystickFloating.h"
#include "Scene/AutoPlayer.h"
#include "Scene/BallBuilder.h"
#include "Scene/BallShadow.h"
#include "Scene/BoardBuilder.h"
#include "Scene/BoardLayers.h"
#include "Scene/CameraRigBuilder.h"
#include "Scene/CanvasOrder.h"
#include "Scene/CurrentSegmentMark.h"
#include "Scene/ExitWindowBuilder.h"
#include "Scene/GalleryBuilder.h"
#include "Scene/GameTuning.h"
#include "Scene/GoalPopupBuilder.h"
#include "Scene/HudBuilder.h"
#include "Scene/JoystickBuilder.h"
#include "Scene/SegmentBarColour.h"
#include "Scene/SettingsBuilder.h"
#include "Scene/UiKit.h"
#include "Scene/WinPopupBuilder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/World.h"
#include "engine/di/StartScene.h"
#include "engine/ui/Image.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace Pomrel::Scene {
namespace {

tb::Template GameManagerPrefab() {
    return tb::Template("GameManager", [](tb::GameObject& root) { root.AddComponent<Game::GameManager>(); });
}

tb::audio::AudioSource* Channel(tb::GameObject& root, const char* name, const tb::audio::AudioMixerGroup* group) {
    auto& source = root.CreateChild(name).AddComponent<tb::audio::AudioSource>();
    source.SetOutputGroup(group);
    return &source;
}

// The interface channels go to "SFX", the music to "Music".
tb::Template GeneralAudioSourcePrefab(tb::audio::AudioMixer& mixer) {
    // The mixer is captured by reference because this function runs later, when the template is
    // used. That works since the mixer was created by the audio system and is not a local of
    // Build, so it must outlive the template.
    return tb::Template("GeneralAudioSource", [&mixer](tb::GameObject& root) {
        auto& channels = root.AddComponent<Game::GeneralAudioSource>();
        channels.UIButtons_SFXChannel = Channel(root, "UIButtons", mixer.FindGroup("SFX"));
        channels.UI_SFXChannel = Channel(root, "UI", mixer.FindGroup("SFX"));
        channels.MusicChannel = Channel(root, "Music", mixer.FindGroup("Music"));
        // Only the music gets a starting volume here; the two interface channels keep the source's
        // default.
        channels.MusicChannel->SetVolume(GameTuning::MusicVolume);
    });
}

AutoPlayer& AddAutoPlayer(tb::GameObject& root, VirtualJoystick& joystick) {
    // Up to the bounds: the strokes trail the ball, so turning any earlier leaves the edges bare.
    glm::vec2 reach = glm::vec2(BoardBuilder::HalfWidth, BoardBuilder::HalfDepth) - BallBuilder::Radius;
    // Lanes are set at 0.8 of a stripe, so neighbouring strokes overlap by a fifth and leave no
    // bare line between them. With a PaintSize of 0.75, the stripe would be 1 wide and the lanes
    // 0.8 apart.
    float stripe = 2 * BallBuilder::PaintSize / 1.5f;
    return root.CreateChild("AutoPlayer").AddComponent<AutoPlayer>(AutoPlayer::Settings{.AreaMin = -reach,
                                                                                  .AreaMax = reach,
                                                                                  .LaneSpacing = stripe * 0.8f,
                                                                                  .ArriveDistance = 0.1f,
                                                                                  .Joystick = &joystick});
}

}  // namespace

GameScene GameScene::Build(tb::World& world, const Options& options) {
    tb::ContentRoot content(options.ContentFolder);
    Catalogs::LevelCatalog levels = Catalogs::LevelCatalogReader::Load(options.ContentFolder / options.LevelCatalog, content);
    auto& audio = world.GetSubsystem<tb::audio::AudioSystem>();
    tb::audio::AudioMixer& mixer = audio.CreateMixer();
    // The groups have to be loaded before the FindGroup calls for "SFX" and "Music", which look
    // them up by name.
    mixer.AddGroups(content, options.ContentFolder / "sounds" / "mixer.json");
    auto sounds = Catalogs::SoundCatalog::Load(audio, content, options.ContentFolder / "sounds" / "catalog.json");
    BoardLayers::Name(world.GetLayers());
    Light(world);

    // Roots are torn down in the order they are made: everything that holds on to a scope's services
    // goes before the scopes themselves, which come last.
    tb::Scene& scene = world.GetScene();
    tb::GameObject& hud = scene.CreatePending("Hud");
    tb::GameObject& popups = scene.CreatePending("Popups");
    tb::GameObject& controls = scene.CreatePending("Joystick");
    tb::GameObject& paint = scene.CreatePending("PaintManager");
    tb::GameObject& root = scene.CreatePending("Scene");
    tb::GameObject& game = scene.CreatePending("Game");

    UiKit kit;
    // Comes first among the builders: the gallery's close button and the scene scope both need the
    // HUD's manager.
    HudBuilder::Built builtHud = HudBuilder::Build(hud, kit);
    hud.AddComponent<SegmentBarColour>(builtHud.SegmentFill);
    GameScene built;
    // Has to run before BuildScene, because it also sets _winPicture, which BuildScene passes on
    // to the picture reveal.
    UI::Popups::PopupManager& popupManager = built.BuildPopups(popups, kit, builtHud.Manager);
    VirtualJoystick& joystick = *JoystickBuilder::Build(controls).Joystick;
    paint.AddComponent<PaintManager>();
    // The ball's sound is read from `sounds` here, before the catalog is moved into the game scope
    // below. Swapping the two steps would read a moved-from catalog. The joystick is passed on
    // only for autoplay; otherwise the pointer is null and no AutoPlayer is made.
    DI::SceneLifetimeScope& sceneScope =
        built.BuildScene(root, {mixer.FindGroup("SFX"), sounds.GameplaySoundCatalog.BallExplosion}, popupManager,
                         builtHud.Manager, options.Autoplay ? &joystick : nullptr);
    // The parent must be in place before StartScene, so that what the scene scope injects can draw
    // on the services of the game scope.
    sceneScope.SetParentScope(
        &AddGameScope(game, mixer, std::move(sounds), std::move(levels), content));
    // These three are roots of their own, outside the "Scene" object that BuildScene registers, so
    // each has to be added by hand. A new root whose components need services must be added here
    // as well.
    sceneScope.AddObjectToInject(hud);
    sceneScope.AddObjectToInject(popups);
    sceneScope.AddObjectToInject(controls);
    // This order is not the creation order above, which serves teardown. The game leads because it
    // holds the parent scope, the root with the scene scope follows, and the roots injected by
    // that scope come after both.
    tb::di::StartScene({&game, &root, &controls, &hud, &popups, &paint});
    return built;
}

DI::GameLifetimeScope& GameScene::AddGameScope(tb::GameObject& game, tb::audio::AudioMixer& mixer,
                                               Catalogs::SoundCatalog sounds, Catalogs::LevelCatalog levels,
                                               const tb::ContentRoot& content) {
    // The settings are evaluated before the scope is constructed, so the AudioService component is
    // already on the object when the scope gets its address. Both catalogs arrive by value and are
    // moved on.
    return game.AddComponent<DI::GameLifetimeScope>(DI::GameLifetimeScope::Settings{
        .AudioService = &game.AddComponent<Game::AudioService>(mixer),
        .SoundCatalog = std::move(sounds),
        .LevelCatalog = std::move(levels),
        .GameManagerPrefab = GameManagerPrefab(),
        .GeneralAudioSourcePrefab = GeneralAudioSourcePrefab(mixer),
        .InputSystem = &game.GetScene().GetWorld().GetSubsystem<tb::input::InputSystem>(),
        .Content = content,
        .ControlsFile = content.Folder() / "input" / "controls.json"});
}

// The windows over the HUD on a canvas of their own: the goal and win popups, settings and gallery,
// and the exit window last, over everything.
UI::Popups::PopupManager& GameScene::BuildPopups(tb::GameObject& popups, const UiKit& kit, UI::HUD::HudManager& hud) {
    UiKit::Canvas(popups, CanvasOrder::Popups);
    auto& manager = popups.AddComponent<UI::Popups::PopupManager>();
    UI::Popups::Popup& goal = GoalPopupBuilder::Build(popups, kit);
    WinPopupBuilder::Built win = WinPopupBuilder::Build(popups, kit);
    _winPicture = &win.Picture;
    // A braced list is evaluated from left to right, so settings is built before the gallery. The
    // windows therefore become children in the order goal, win, settings, gallery, exit. A new
    // popup type needs an entry here for the manager to find it.
    manager._popupsDic.Dictionary = {{UI::Popups::PopupType::Goal, &goal},
                                     {UI::Popups::PopupType::Win, &win.View},
                                     {UI::Popups::PopupType::Settings, &SettingsBuilder::Build(popups, kit)},
                                     {UI::Popups::PopupType::Gallery, &GalleryBuilder::Build(popups, kit, hud)}};
    // Left out of the dictionary, so the manager cannot reach it by PopupType, and the returned
    // reference is not needed here.
    ExitWindowBuilder::Build(popups, kit);
    return manager;
}

DI::SceneLifetimeScope& GameScene::BuildScene(tb::GameObject& root, BallSounds sounds,
                                              UI::Popups::PopupManager& popups, UI::HUD::HudManager& hud,
                                              VirtualJoystick* autoplayJoystick) {
    BoardBuilder::Build(root.CreateChild("Board"));
    // Built ahead of the shadows and the cameras, which take the ball's renderers and its
    // transform.
    BallBuilder::Built ball = BallBuilder::Build(root, sounds.Sfx, sounds.Poof);
    _ball = &ball.Player;
    // Each shadow is given the ball's diameter, not its radius. The real ball and the fake one
    // have separate shadows, each tied to its own renderer.
    root.CreateChild("BallShadow").AddComponent<BallShadow>(*_ball->Renderer, 2 * BallBuilder::Radius);
    root.CreateChild("FakeBallShadow").AddComponent<BallShadow>(ball.FakeBall, 2 * BallBuilder::Radius);
    CameraRigBuilder::Built cameras = CameraRigBuilder::Build(root, _ball->GetTransform());
    // Connects the snapshot camera, made just above, with the win popup's picture, made earlier in
    // BuildPopups.
    root.CreateChild("PictureReveal")
        .AddComponent<Gameplay::Camera::PictureReveal>(
            Gameplay::Camera::PictureReveal::Settings{.Snapshot = &cameras.Snapshot, .WinPicture = _winPicture});
    // At the origin: the level's picture is made under it and keeps its authored place.
    _flow = &root.CreateChild("Level").AddComponent<Game::SceneEntryPoint>();
    root.CreateChild("CurrentSegmentMark").AddComponent<CurrentSegmentMark>();
    auto& rules = root.CreateChild("Rules").AddComponent<Gameplay::Rules::Rules>();
    if (autoplayJoystick) AddAutoPlayer(root, *autoplayJoystick);
    // Comes last because its settings point at components made above and at the two managers
    // passed in.
    auto& scope = root.AddComponent<DI::SceneLifetimeScope>(DI::SceneLifetimeScope::Settings{
        .Player = _ball,
        .MainCamera = &cameras.MainCamera,
        .Rules = &rules,
        .StateDrivenCamera = &cameras.StateDrivenCamera,
        .SceneEntryPoint = _flow,
        .PopupManager = &popups,
        .HudManager = &hud});
    // Everything built in this method hangs under root, so this one entry stands for all of it.
    scope.AddObjectToInject(root);
    return scope;
}

void GameScene::Light(tb::World& world) {
    auto& render = world.GetSubsystem<tb::render::RenderSystem>();
    // GetLighting returns a reference, so the assignment replaces the render system's own
    // settings.
    render.GetLighting() = GameTuning::Light();
    render.Device().SetMultisampling(GameTuning::Multisampling);
}

}  // namespace Pomrel::Scene
