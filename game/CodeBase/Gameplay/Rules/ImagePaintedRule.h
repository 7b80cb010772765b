#pragma once

#include "CodeBase/Game/EventBusEvents/ImagePainted.h"
#include "CodeBase/Game/IGameFinishListener.h"
#include "CodeBase/Game/IGameStartedListener.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include "engine/core/Cancellation.h"
#include "engine/core/WeakRef.h"
#include "engine/input/InputEvent.h"
#include "engine/task/Task.h"

namespace tb {
class Component;
}
namespace Pomrel::Game {
class GameManager;
class ISaveLoadService;
class SceneEntryPoint;
class SignalBus;
}  // namespace Pomrel::Game
namespace Pomrel::Gameplay::Camera {
class StateDrivenCamera;
}
namespace Pomrel::Gameplay::Player {
class Player;
}
namespace Pomrel::Gameplay::Services {
class IAnalyticsService;
}

namespace Pomrel::Gameplay::Rules {

// What a complete picture means: the level is advanced and saved at once, the ball stops and the last
// segment is flooded; then the end of the level plays out (0.4 s, the whole picture; 1.3 s later the
// report, ImagePaintedSignal, the ImagePainted notification and the game's finish), unless the level is
// left before. Listens between the game's start and finish.
class ImagePaintedRule : public Game::IGameStartedListener,
                         public Game::IGameFinishListener,
                         public Game::ISigReceiver<Game::ImagePainted> {
public:
    static constexpr float CameraDelay = 0.4f;
    static constexpr float WinDelay = 1.3f;

    // The end of the level runs as a task of `owner` (the Rules component holding this rule).
    explicit ImagePaintedRule(tb::Component& owner);
    ImagePaintedRule(const ImagePaintedRule&) = delete;
    ImagePaintedRule& operator=(const ImagePaintedRule&) = delete;
    // Leaves the game manager's registries, which outlive the scene.
    ~ImagePaintedRule() override;

    void Construct(Game::SceneEntryPoint& sceneEntryPoint, Camera::StateDrivenCamera& stateDrivenCamera,
                   Player::Player& player, Game::GameManager& gameManager, Game::ISaveLoadService& saveLoadService,
                   Services::IAnalyticsService& analyticsService, Game::SignalBus& signalBus);

    // Raised at the end of the level's closing sequence; never without a handler.
    tb::input::InputEvent<> ImagePainted;

    void OnGameStarted() override;
    void OnGameFinish() override;
    void OnEvent(Game::ImagePainted& painted) override;
    const Game::UniqueId& Id() const override { return _id; }

private:
    tb::task::Task<> OnImagePaintedAsync(tb::CancellationToken level);
    void FillLastSegment() const;

    tb::Component& _owner;
    tb::WeakRef<Camera::StateDrivenCamera> _stateDrivenCamera;
    tb::WeakRef<Player::Player> _player;
    tb::WeakRef<Game::SceneEntryPoint> _sceneEntryPoint;
    tb::WeakRef<Game::GameManager> _gameManager;
    Game::ISaveLoadService* _saveLoadService = nullptr;
    Services::IAnalyticsService* _analyticsService = nullptr;
    Game::SignalBus* _signalBus = nullptr;
    Game::UniqueId _id;
};

}  // namespace Pomrel::Gameplay::Rules
