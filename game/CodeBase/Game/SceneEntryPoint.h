#pragma once

#include <cstdint>
#include <string>

#include "CodeBase/Game/SaveLoad/IProgressReader.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

class PaintableManager;

namespace tb {
class Random;
}

namespace tb::di {
class IObjectResolver;
}
namespace Pomrel::Catalogs {
class LevelCatalog;
class SoundCatalog;
}  // namespace Pomrel::Catalogs
namespace Pomrel::Gameplay::Player {
class Player;
}
namespace Pomrel::Gameplay::Services {
class IAnalyticsService;
}
namespace Pomrel::UI::Popups {
class PopupManager;
}

namespace Pomrel::Game {

class GameManager;
class GeneralAudioSource;
class ISaveLoadService;
class SignalBus;

// Drives the game from one level to the next: at the scene's start the music and the stored level;
// for each level its picture from the catalogue, the ball over the first segment and the goal popup;
// when the player confirms the goal, the start of play. The debug keys U, I and L save, load and
// reload.
class SceneEntryPoint : public tb::Component, public IProgressReader {
public:
    static constexpr float BallStartHeight = 8;

    void Construct(ISaveLoadService& saveLoadService, GameManager& gameManager, Catalogs::LevelCatalog& levelCatalog,
                   UI::Popups::PopupManager& popupManager, GeneralAudioSource& audioSource,
                   Catalogs::SoundCatalog& soundCatalog, Gameplay::Player::Player& player,
                   tb::di::IObjectResolver& objectResolver, Gameplay::Services::IAnalyticsService& analyticsService,
                   SignalBus& signalBus);

    // The current level's picture; empty before the first level loads. Written only by LoadNextLevel.
    tb::WeakRef<::PaintableManager> PaintableManager;
    // The level number as of the last progress load, counted from 1; 0 before the first.
    int32_t CurrentLevel() const { return _currentLevel; }
    // Cancelled once the level under way is left (its picture's LevelToken); never, before the first.
    tb::CancellationToken LevelToken() const;

    void LoadProgress(PlayerProgressModel& progress) override { _currentLevel = progress.Level; }
    // Loads the stored level: the level under way, if any, is left (EndLevel), the new picture comes
    // from the catalogue, the ball waits over its first segment and the goal popup opens. Safe at any
    // moment of a level: after its win, during its goal, its preview, its play or its win sequence.
    void LoadNextLevel();
    // Starts play on the loaded level.
    void StartGame();

    // The design event's name and value for one start, drawn from `random`.
    struct DesignEvent {
        std::string Name;
        float Value = 0;
    };
    static DesignEvent DrawDesignEvent(tb::Random& random);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void StartMusic();
    // Leaves the level under way, whatever it was doing, before the next one starts: its picture stops
    // polling and stops the waits of its level (the preview, the win sequence), a game it started and
    // did not finish is finished (its listeners leave the bus), the ball is stopped, hidden and
    // switched off, the win popup closes, and the picture goes at the end of the frame.
    void EndLevel();
    void PlacePlayer();
    void DebugKeys();
    // Once the level's first frame is over, behind the goal popup: has every program and pipeline state
    // the level can use built now, and the segments' stroke footprints, so that no frame of play waits
    // for the driver to build a program or for a segment's first stroke to build its footprint.
    void WarmUpWhenDue();

    ISaveLoadService* _saveLoadService = nullptr;
    tb::WeakRef<GameManager> _gameManager;
    const Catalogs::LevelCatalog* _levelCatalog = nullptr;
    int32_t _currentLevel = 0;
    tb::WeakRef<UI::Popups::PopupManager> _popupManager;
    tb::WeakRef<GeneralAudioSource> _audioSource;
    const Catalogs::SoundCatalog* _soundCatalog = nullptr;
    tb::WeakRef<Gameplay::Player::Player> _player;
    tb::di::IObjectResolver* _objectResolver = nullptr;
    Gameplay::Services::IAnalyticsService* _analyticsService = nullptr;
    SignalBus* _signalBus = nullptr;
    int _warmUpFrame = -1;  // the frame in which the loaded level warms up; -1: done
};

}  // namespace Pomrel::Game
