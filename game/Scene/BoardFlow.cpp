/*
 * Runs one level from start to finish. Start loads progress, starts the level, places the ball and
 * opens play; after that the work is driven by signals, with a segment change recolouring the ball
 * and a finished picture saving progress and ending the game. Construct has to come before the
 * other callbacks, because they use its pointers unchecked.
 */
#include "Scene/BoardFlow.h"

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/EventBusEvents/PaintStartedSig.h"
#include "CodeBase/Game/GameManager.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/SaveLoad/ISaveLoadService.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Services/IAnalyticsService.h"
#include "Scene/BoardSegments.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyToID.h"
#include "engine/services/HapticsOutput.h"

namespace Pomrel::Scene {

BoardFlow::BoardFlow() : _baseColorID(tb::render::PropertyToID("_BaseColor")) {}

void BoardFlow::Construct(Game::ISaveLoadService& saveLoadService, Game::GameManager& gameManager,
                          Game::GeneralAudioSource& audioSource, Catalogs::SoundCatalog& soundCatalog,
                          Gameplay::Player::Player& player, Gameplay::Services::IAnalyticsService& analyticsService,
                          Game::SignalBus& signalBus, BoardSegments& segments) {
    _saveLoadService = &saveLoadService;
    _gameManager = &gameManager;
    _audioSource = &audioSource;
    _soundCatalog = &soundCatalog;
    _player = &player;
    _analyticsService = &analyticsService;
    _signalBus = &signalBus;
    _segments = &segments;
    // Joined here so that this object is already registered when Start calls LoadProgress.
    _saveLoadService->AddInteractor(*this);
}

void BoardFlow::Awake() {
    _analyticsService->GameplayStarted();
    tb::World& world = GetScene().GetWorld();
    world.GetApplication().SetTargetFrameRate(60);
    // Keeps the screen from going dark while the player goes without touching it.
    world.GetApplication().SetSleepTimeout(tb::Application::kNeverSleep);
    world.GetSubsystem<tb::services::HapticsOutput>().SetOutputEnabled(true);
}

void BoardFlow::OnEnable() {
    _signalBus->Register<Game::PaintableChanged>(*this);
    _signalBus->Register<Game::ImagePainted>(*this);
}

void BoardFlow::OnDisable() {
    _signalBus->Unregister<Game::PaintableChanged>(*this);
    _signalBus->Unregister<Game::ImagePainted>(*this);
}

// The order matters: progress is loaded before the level number is reported, and the ball is
// placed after StartLevel, since PlaceBall asks for the current segment, and before play opens.
void BoardFlow::Start() {
    StartMusic();
    _saveLoadService->LoadProgress();
    _gameManager->StartLevel();
    PlaceBall();
    StartGame();
}

void BoardFlow::StartMusic() {
    tb::audio::AudioSource& music = *_audioSource->MusicChannel;
    music.SetClip(_soundCatalog->GameplaySoundCatalog.BackgroundMusic);
    music.SetLoop(true);
    music.Play();
}

void BoardFlow::PlaceBall() {
    Paintable& first = _segments->Current();
    tb::Transform* spawn = first.SpawnPosition();
    // A segment without a spawn point falls back on its own position. Only x and z are used; the
    // height is always SpawnHeight.
    glm::vec3 at = spawn ? spawn->Position() : first.GetTransform().Position();
    tb::GameObject& ball = _player->GetGameObject();
    // Moved while inactive, so that the interpolated body starts at the new place instead of
    // gliding there from the old one.
    ball.SetActive(false);
    ball.GetTransform().SetPosition({at.x, SpawnHeight, at.z});
    ball.SetActive(true);
}

void BoardFlow::StartGame() {
    _gameManager->StartGame();
    _analyticsService->LevelStarted(_currentLevel);
    // Listeners show the ball and release its movement on this signal, before the Player itself is
    // switched on below.
    _signalBus->Raise<Game::PaintStartedSig>();
    _player->Switch(true);
    _player->BallPaint().CanPaint = true;
}

void BoardFlow::OnEvent(Game::PaintableChanged& changed) {
    _player->Renderer->GetMaterial().SetColor(_baseColorID, changed.CurrPaintable->color);
}

void BoardFlow::OnEvent(Game::ImagePainted&) {
    // The next level is worked out from the one just played and saved before the game is finished,
    // so leaving at the end screen does not lose it.
    _saveLoadService->PlayerProgress().Level = Game::PlayerProgressModel::LevelAfter(_currentLevel);
    _saveLoadService->SaveProgress();
    // Read back from the progress so that the field and the saved level agree.
    _currentLevel = _saveLoadService->PlayerProgress().Level;
    StopBall();
    _analyticsService->LevelCompleted();
    _gameManager->FinishGame();
}

// Painting and movement are turned off before the Player is, so neither is still allowed if it is
// switched on again; StartGame then has to grant painting anew.
void BoardFlow::StopBall() {
    _player->BallPaint().CanPaint = false;
    _player->BallMovement().DisableMovement();
    _player->Switch(false);
    // Switching the Player off is not relied on to silence its looping source; a ball without one
    // is simply skipped.
    if (auto* sound = _player->GetComponent<tb::audio::AudioSource>()) sound->Stop();
}

}  // namespace Pomrel::Scene
