#pragma once

#include <cstdint>

#include "CodeBase/Game/EventBusEvents/ImagePainted.h"
#include "CodeBase/Game/EventBusEvents/PaintableChanged.h"
#include "CodeBase/Game/SaveLoad/IProgressReader.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include "engine/core/Component.h"

namespace Pomrel::Catalogs {
class SoundCatalog;
}
namespace Pomrel::Game {
class GameManager;
class GeneralAudioSource;
class ISaveLoadService;
class SignalBus;
}  // namespace Pomrel::Game
namespace Pomrel::Gameplay::Player {
class Player;
}
namespace Pomrel::Gameplay::Services {
class IAnalyticsService;
}

namespace Pomrel::Scene {

class BoardSegments;

// The board scene's stand-in for the level flow, until the game has levels: it starts the music,
// loads the progress, starts the level and the game at once (there is no goal popup yet) with the ball
// dropped over the first segment and switched on, gives the ball each segment's colour, and when the
// picture is complete advances and saves the level, reports it and finishes the game.
class BoardFlow : public tb::Component,
                  public Game::IProgressReader,
                  public Game::ISigReceiver<Game::PaintableChanged>,
                  public Game::ISigReceiver<Game::ImagePainted> {
public:
    static constexpr float SpawnHeight = 8;

    BoardFlow();

    void Construct(Game::ISaveLoadService& saveLoadService, Game::GameManager& gameManager,
                   Game::GeneralAudioSource& audioSource, Catalogs::SoundCatalog& soundCatalog,
                   Gameplay::Player::Player& player, Gameplay::Services::IAnalyticsService& analyticsService,
                   Game::SignalBus& signalBus, BoardSegments& segments);

    // The level as of the last progress load or save; 0 before the first load.
    int32_t Level() const { return _currentLevel; }

    void LoadProgress(Game::PlayerProgressModel& progress) override { _currentLevel = progress.Level; }
    void OnEvent(Game::PaintableChanged& changed) override;
    void OnEvent(Game::ImagePainted& painted) override;
    const Game::UniqueId& Id() const override { return _id; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void StartMusic();
    void PlaceBall();
    void StartGame();
    void StopBall();

    Game::ISaveLoadService* _saveLoadService = nullptr;
    Game::GameManager* _gameManager = nullptr;
    Game::GeneralAudioSource* _audioSource = nullptr;
    Catalogs::SoundCatalog* _soundCatalog = nullptr;
    Gameplay::Player::Player* _player = nullptr;
    Gameplay::Services::IAnalyticsService* _analyticsService = nullptr;
    Game::SignalBus* _signalBus = nullptr;
    BoardSegments* _segments = nullptr;
    const int _baseColorID;
    Game::UniqueId _id;
    int32_t _currentLevel = 0;
};

}  // namespace Pomrel::Scene
