/*
 * Runs the cycle of levels as a scene component. Construct registers it as a progress reader, so
 * each load of the progress calls back with the level number that LoadNextLevel then looks up.
 * LoadNextLevel clears away the old picture, builds the new one and leaves the game waiting behind
 * the goal popup until StartGame is called. Update does the warm-up one frame after a load. Scene
 * objects are held by weak references and most are checked before use; the services are plain
 * pointers and must outlive this object.
 */
#include "CodeBase/Game/SceneEntryPoint.h"

#include <any>

#include "AssetPacks/InkSystem/Scripts/PaintManager.h"
#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Catalogs/LevelCatalog.h"
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/EventBusEvents/PaintStartedSig.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Services/IAnalyticsService.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "CodeBase/UI/Popups/PopupPayloads.h"
#include "Ferrule/DebugUtilsLogger.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/di/IObjectResolver.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/GameAnalyticsKit.h"
#include "engine/services/HapticsOutput.h"

namespace Pomrel::Game {

// Must run before Awake, which uses the analytics service without a check.
void SceneEntryPoint::Construct(ISaveLoadService& saveLoadService, GameManager& gameManager,
                                Catalogs::LevelCatalog& levelCatalog, UI::Popups::PopupManager& popupManager,
                                GeneralAudioSource& audioSource, Catalogs::SoundCatalog& soundCatalog,
                                Gameplay::Player::Player& player, tb::di::IObjectResolver& objectResolver,
                                Gameplay::Services::IAnalyticsService& analyticsService, SignalBus& signalBus) {
    _saveLoadService = &saveLoadService;
    _gameManager = gameManager;
    _levelCatalog = &levelCatalog;
    _popupManager = popupManager;
    _audioSource = audioSource;
    _soundCatalog = &soundCatalog;
    _player = player;
    _objectResolver = &objectResolver;
    _analyticsService = &analyticsService;
    _signalBus = &signalBus;
    // Without this registration _currentLevel would stay 0, and LoadNextLevel would ask the
    // catalogue for a level below the first.
    _saveLoadService->AddInteractor(*this);
}

void SceneEntryPoint::Awake() {
    _analyticsService->GameplayStarted();
    tb::World& world = GetScene().GetWorld();
    world.GetApplication().SetTargetFrameRate(60);
    world.GetApplication().SetSleepTimeout(tb::Application::kNeverSleep);
    world.GetSubsystem<tb::services::HapticsOutput>().SetOutputEnabled(true);
}

void SceneEntryPoint::Start() {
    StartMusic();
    LoadNextLevel();
}

void SceneEntryPoint::StartMusic() {
    GeneralAudioSource* channels = _audioSource.Get();
    // A missing source or channel leaves the game without music but does not stop the level from
    // loading.
    if (!channels || !channels->MusicChannel) return;
    tb::audio::AudioSource& music = *channels->MusicChannel;
    music.SetClip(_soundCatalog->GameplaySoundCatalog.BackgroundMusic);
    music.SetLoop(true);
    music.Play();
}

void SceneEntryPoint::LoadNextLevel() {
    // Comes first because it sets _currentLevel, which the lookup below needs. The number is not
    // advanced here: whoever ends a level must have saved the next one, since a level raised only
    // in memory is put back to the stored one.
    _saveLoadService->LoadProgress();
    EndLevel();
    const Catalogs::LevelInfo& info = _levelCatalog->GetInfoByLevel(_currentLevel);
    // Under this object, which stands at the origin: the picture keeps its authored place.
    tb::GameObject& copy = _objectResolver->Instantiate(info.Paintables, &GetTransform());
    // Set only after EndLevel, which finds the picture to leave through this same reference, and
    // before PlacePlayer, which reads the new one.
    PaintableManager = copy.GetComponent<::PaintableManager>();
    _gameManager->StartLevel();
    PlacePlayer();
    _popupManager->ShowPopup(UI::Popups::PopupType::Goal,
                             std::any(UI::Popups::GoalPayload{_currentLevel, info.GoalIco}));
    // A load in frame 100 makes the warm-up due in frame 101. A further load before then only
    // moves the due frame, so one warm-up serves both.
    _warmUpFrame = GetScene().GetWorld().GetTime().FrameCount() + 1;
}

void SceneEntryPoint::WarmUpWhenDue() {
    tb::World& world = GetScene().GetWorld();
    // The test is for the due frame or a later one, so a warm-up is not lost if no update happens
    // in that exact frame.
    if (_warmUpFrame < 0 || world.GetTime().FrameCount() < _warmUpFrame) return;
    // Cleared before the work, so each load is followed by one warm-up at most.
    _warmUpFrame = -1;
    if (::PaintableManager* picture = PaintableManager.Get()) {
        // The segments' stroke footprints too, which the first stroke on each would otherwise build.
        for (int i = 0; i < picture->PaintablesCount(); ++i) picture->GetPaintable(i).Footprint();
        Paintable& current = picture->CurrentPaintable();
        if (current.IsInitialized()) PaintManager::instance().WarmUp(current);
    }
    world.GetSubsystem<tb::render::RenderSystem>().WarmUp();
}

// Each picture has its own token: one taken before LoadNextLevel does not stand for the level
// loaded after it.
tb::CancellationToken SceneEntryPoint::LevelToken() const {
    const ::PaintableManager* picture = PaintableManager.Get();
    return picture ? picture->LevelToken() : tb::CancellationToken();
}

void SceneEntryPoint::EndLevel() {
    ::PaintableManager* previous = PaintableManager.Get();
    if (!previous) return;
    // The picture is quieted first because it outlives this method: Destroy below takes effect at
    // the end of the frame, when the next picture already exists.
    previous->Leave();
    GameState state = _gameManager->State();
    // In other states the call is left out, so a level left during its goal does not finish a game
    // that was never started.
    if (state == GameState::PLAYING || state == GameState::PAUSED) _gameManager->FinishGame();
    if (Gameplay::Player::Player* player = _player.Get()) {
        player->BallMovement().DisableMovement();
        player->ViewController().Disable();
        player->Switch(false);
    }
    _popupManager->HidePopup(UI::Popups::PopupType::Win, false);
    GetScene().Destroy(previous->GetGameObject());
}

// Always at the same height over the spawn point, whatever the spawn point's own height.
void SceneEntryPoint::PlacePlayer() {
    Gameplay::Player::Player* player = _player.Get();
    if (!player) return;
    tb::GameObject& ball = player->GetGameObject();
    // The ball is inactive while it moves, so it becomes active on this level already in its new
    // place.
    ball.SetActive(false);
    // Needs the picture that LoadNextLevel has just set; the reference is not checked here.
    Paintable& first = PaintableManager->CurrentPaintable();
    tb::Transform* spawn = first.SpawnPosition();
    // A segment without a spawn point uses its own position. A spawn point at (2, 3, -4) puts the
    // ball at (2, 8, -4).
    glm::vec3 at = spawn ? spawn->Position() : first.GetTransform().Position();
    ball.GetTransform().SetPosition({at.x, BallStartHeight, at.z});
    ball.SetActive(true);
}

// The draws come in a fixed order, key, user, value, and changing it would change seeded runs.
// Draws of 0, 1 and 37 give "test_event:user_second:key_first:test_key3" with the value 37; the
// second key takes its value from the range starting at 50.
SceneEntryPoint::DesignEvent SceneEntryPoint::DrawDesignEvent(tb::Random& random) {
    bool firstKey = random.Range(0, 2) == 0;
    bool firstUser = random.Range(0, 2) == 0;
    int value = firstKey ? random.Range(0, 50) : random.Range(50, 100);
    std::string name = std::string("test_event:") + (firstUser ? "user_first" : "user_second") + ":" +
                       (firstKey ? "key_first" : "key_second") + ":test_key3";
    return {std::move(name), static_cast<float>(value)};
}

void SceneEntryPoint::StartGame() {
    tb::World& world = GetScene().GetWorld();
    DesignEvent design = DrawDesignEvent(world.GetRandom());
    world.GetSubsystem<tb::services::GameAnalyticsKit>().DesignEvent(design.Name, design.Value);
    _gameManager->StartGame();
    _analyticsService->LevelStarted(_currentLevel);
    PaintStartedSig started;
    started.PaintableManager = PaintableManager.Get();
    // Delivery is synchronous: the receivers have all handled the start, with the game manager
    // already started, before the ball is switched on below.
    _signalBus->Raise(started);
    if (Gameplay::Player::Player* player = _player.Get()) player->Switch(true);
}

void SceneEntryPoint::Update() {
    WarmUpWhenDue();
    DebugKeys();
}

void SceneEntryPoint::DebugKeys() {
    const tb::Keyboard& keys = GetScene().GetWorld().GetKeyboard();
    if (keys.GetKeyDown(tb::Key::U)) _saveLoadService->SaveProgress();
    // Changes the level number but not the picture on screen, which stays until LoadNextLevel
    // runs.
    if (keys.GetKeyDown(tb::Key::I)) _saveLoadService->LoadProgress();
    if (keys.GetKeyDown(tb::Key::L)) {
        Ferrule::DebugUtilsLogger::Log("LoadNewlevel", Ferrule::DebugMessageType::GameEvent,
                                       Ferrule::DebugMessageLevel::Info);
        LoadNextLevel();
    }
}

}  // namespace Pomrel::Game
