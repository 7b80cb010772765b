/*
 * Checks the wiring of the two dependency scopes by building them over probe components and
 * looking at what the containers construct and hand out. The probes append their names to one
 * shared list as their Construct steps run, so the list holds the injection order. The fixture
 * creates the game-wide scope first, makes it the parent of the scene scope, builds the latter and
 * keeps its container. The tests then resolve objects through that container, comparing addresses
 * to tell a shared instance from a new one and raising events to see that listeners are really
 * connected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodeBase/Catalogs/LevelCatalog.h"
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/DI/GameLifetimeScope.h"
#include "CodeBase/DI/SceneLifetimeScope.h"
#include "CodeBase/Game/AudioService.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/HapticPlayer.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Rules/Rules.h"
#include "CodeBase/Gameplay/Services/IAnalyticsService.h"
#include "CodeBase/Gameplay/Services/InputService.h"
#include "CodeBase/Gameplay/Tools/StateDrivenCamera.h"
#include "CodeBase/UI/Adapters/WinPopupAdapter.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/di/Container.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "tests/engine/services/TempFolder.h"

namespace Pomrel::DI {
namespace {

// Construct steps in the order they ran.
std::vector<std::string> constructed;

// Notes its turn and then passes all ten dependencies on, so the real entry point ends up wired as
// well as recorded.
struct ProbeEntryPoint : Game::SceneEntryPoint {
    void Construct(Game::ISaveLoadService& s, Game::GameManager& g, Catalogs::LevelCatalog& l,
                   UI::Popups::PopupManager& p, Game::GeneralAudioSource& a, Catalogs::SoundCatalog& c,
                   Gameplay::Player::Player& player, tb::di::IObjectResolver& r,
                   Gameplay::Services::IAnalyticsService& analytics, Game::SignalBus& bus) {
        constructed.push_back("SceneEntryPoint");
        SceneEntryPoint::Construct(s, g, l, p, a, c, player, r, analytics, bus);
    }
};
struct ProbePlayer : Gameplay::Player::Player {
    ProbePlayer() : Player(Settings{}) {}
    void Construct(tb::di::IObjectResolver& resolver, Game::GameManager& gameManager) {
        constructed.push_back("Player");
        Player::Construct(resolver, gameManager);
    }
};
struct ProbeMainCamera : tb::render::Camera {
    void Construct(Game::SignalBus&) { constructed.push_back("MainCamera"); }
};
// Unlike the entry point, player and popup manager probes, this one does not forward to its base:
// the call is recorded and the bus is left unused, so nothing the real Construct would do happens
// here.
struct ProbeStateDrivenCamera : Gameplay::Camera::StateDrivenCamera {
    ProbeStateDrivenCamera() : StateDrivenCamera(Settings{}) {}
    void Construct(Game::SignalBus&) { constructed.push_back("StateDrivenCamera"); }
};
struct ProbePopupManager : UI::Popups::PopupManager {
    void Construct(UI::HUD::HudManager& hud) {
        constructed.push_back("PopupManager");
        PopupManager::Construct(hud);
    }
};
struct ProbeHudManager : UI::HUD::HudManager {
    void Construct(Game::SignalBus&) { constructed.push_back("HudManager"); }
};
// On the scope's list of objects to inject.
struct ProbeListed : tb::Component {
    // Asking for the adapter makes the container supply one before this object's turn can be
    // recorded, so the entry also shows that scene registrations are available to listed objects.
    void Construct(UI::Adapters::WinPopupAdapter&) { constructed.push_back("listed object"); }
};
struct ProbeWin : UI::Popups::Popup {
    // Counts calls instead of setting a flag, so that a popup shown twice can be told from one
    // shown once.
    int Shown = 0;
    void Show(const std::any&) override { ++Shown; }
};

// Both scopes over probes of the scene components, built as StartScene builds them, without waking
// the scene.
class CompositionRootTest : public testing::Test {
protected:
    CompositionRootTest() {
        // The list outlives a single test, so names left by an earlier fixture in the same process
        // would otherwise come before this one's.
        constructed.clear();
        game.AddComponent<GameLifetimeScope>(GameLifetimeScope::Settings{
            .AudioService = &game.AddComponent<Game::AudioService>(mixer),
            .SoundCatalog = {},
            .LevelCatalog = {},
            .GameManagerPrefab = tb::Template("GameManager", [](tb::GameObject& r) { r.AddComponent<Game::GameManager>(); }),
            .GeneralAudioSourcePrefab =
                tb::Template("Audio", [](tb::GameObject& r) { r.AddComponent<Game::GeneralAudioSource>(); }),
            .InputSystem = &engine.Input(),
            .Content = tb::ContentRoot(TINTBALL_CONTENT_DIR),
            .ControlsFile = std::filesystem::path(TINTBALL_CONTENT_DIR) / "input" / "controls.json"});
        // Points the Win type at the probe, so a request for the win popup ends in its counter.
        popups._popupsDic.Dictionary = {{UI::Popups::PopupType::Win, &win}};
        tb::GameObject& listed = root.CreateChild("Listed");
        listed.AddComponent<ProbeListed>();
        auto& scope = root.AddComponent<SceneLifetimeScope>(SceneLifetimeScope::Settings{
            .Player = &player,
            .MainCamera = &camera,
            .Rules = &rules,
            .StateDrivenCamera = &switcher,
            .SceneEntryPoint = &flow,
            .PopupManager = &popups,
            .HudManager = &hud});
        // The parent and the extra object are both given before Build, which is when injection
        // runs; an object listed afterwards would miss it.
        scope.SetParentScope(game.GetComponent<GameLifetimeScope>());
        scope.AddObjectToInject(listed);
        scope.Build();
        sceneScope = scope.GetContainer();
    }

    // Declared before the engine because the engine's options read this path during construction.
    // Members are destroyed in reverse order, so the engine is gone before the folder object is.
    tb::test::TempFolder temp;
    tb::app::Engine engine{[this] {
        tb::app::EngineOptions options;
        options.ContentFolder = TINTBALL_CONTENT_DIR;
        options.DataFolder = temp / "data";
        options.FrameSize = {90, 160};
        return options;
    }()};
    // From here on the initialisers depend on the members above them: the scene comes from the
    // engine, the two roots from the scene, and the probes from the scene root. Reordering them
    // would use references that are not bound yet.
    tb::Scene& scene = engine.GetWorld().GetScene();
    tb::audio::AudioMixer& mixer = engine.Audio().CreateMixer();
    tb::GameObject& game = scene.CreatePending("Game");
    tb::GameObject& root = scene.CreatePending("Scene");
    ProbeEntryPoint& flow = root.CreateChild("Level").AddComponent<ProbeEntryPoint>();
    ProbePlayer& player = root.CreateChild("Ball").AddComponent<ProbePlayer>();
    ProbeMainCamera& camera = root.CreateChild("Main Camera").AddComponent<ProbeMainCamera>();
    Gameplay::Rules::Rules& rules = root.CreateChild("Rules").AddComponent<Gameplay::Rules::Rules>();
    ProbeStateDrivenCamera& switcher = root.CreateChild("Switcher").AddComponent<ProbeStateDrivenCamera>();
    ProbePopupManager& popups = root.CreateChild("Popups").AddComponent<ProbePopupManager>();
    ProbeHudManager& hud = root.CreateChild("Hud").AddComponent<ProbeHudManager>();
    ProbeWin& win = root.CreateChild("Win").AddComponent<ProbeWin>();
    // Stays null until the constructor body has built the scene scope.
    tb::di::Container* sceneScope = nullptr;
};

TEST_F(CompositionRootTest, RegisteredComponentsAreConstructedInOrderThenTheListThenTheEntryPoint) {
    // ElementsAre checks the exact sequence and length, so a component constructed twice or
    // skipped fails just like one out of order.
    EXPECT_THAT(constructed, testing::ElementsAre("SceneEntryPoint", "Player", "MainCamera", "StateDrivenCamera",
                                                  "PopupManager", "HudManager", "listed object"));
    // The rules were injected at the build: they are the game manager's listeners now.
    auto& manager = sceneScope->Resolve<Game::GameManager>();
    auto& bus = sceneScope->Resolve<Game::SignalBus>();
    manager.StartGame();
    Game::SegmentPainted painted{};
    EXPECT_THROW(bus.Raise(painted), std::logic_error) << "the segment rule listens, and no picture is loaded";
    // The adapter was built with the Rules' image rule and subscribed at once.
    rules.ImagePaintedRule.ImagePainted.Invoke();
    // Exactly one: a missing subscription would leave 0, and a doubled one would give 2.
    EXPECT_EQ(win.Shown, 1);
}

TEST_F(CompositionRootTest, TheSceneScopeHandsOutTheGameWideObjectsAndItsOwnOncePerScope) {
    tb::di::Container* gameScope = sceneScope->Parent();
    // Equal addresses mean the scene container passes on the parent's instance; a second
    // registration in the scene scope would give a different object.
    EXPECT_EQ(&sceneScope->Resolve<Game::ISaveLoadService>(), &gameScope->Resolve<Game::ISaveLoadService>());
    EXPECT_EQ(&sceneScope->Resolve<Game::SignalBus>(), &gameScope->Resolve<Game::SignalBus>());
    EXPECT_EQ(&sceneScope->Resolve<Gameplay::Services::IAnalyticsService>(),
              &gameScope->Resolve<Gameplay::Services::IAnalyticsService>());
    EXPECT_EQ(&sceneScope->Resolve<Catalogs::LevelCatalog>(), &gameScope->Resolve<Catalogs::LevelCatalog>());
    // Here both sides ask the scene container, so the check is that repeated requests return one
    // object rather than a fresh one each time.
    EXPECT_EQ(&sceneScope->Resolve<Game::HapticPlayer>(), &sceneScope->Resolve<Game::HapticPlayer>());
    EXPECT_EQ(&sceneScope->Resolve<UI::Adapters::WinPopupAdapter>(),
              &sceneScope->Resolve<UI::Adapters::WinPopupAdapter>());
    // The resolved rule is the component's own member, not a copy, so an event invoked on that
    // member reaches whoever was given the rule by the container.
    EXPECT_EQ(&sceneScope->Resolve<Gameplay::Rules::ImagePaintedRule>(), &rules.ImagePaintedRule);
    EXPECT_TRUE(sceneScope->Resolve<Game::GameManager>().GetGameObject().Persistent());
    EXPECT_TRUE(sceneScope->Resolve<Game::GeneralAudioSource>().GetGameObject().Persistent());
}

}  // namespace
}  // namespace Pomrel::DI
