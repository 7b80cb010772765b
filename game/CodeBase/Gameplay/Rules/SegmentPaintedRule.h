#pragma once

#include "CodeBase/Game/EventBusEvents/SegmentPainted.h"
#include "CodeBase/Game/IGameFinishListener.h"
#include "CodeBase/Game/IGameStartedListener.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include "engine/core/WeakRef.h"

namespace Pomrel::Game {
class GameManager;
class SceneEntryPoint;
class SignalBus;
}  // namespace Pomrel::Game
namespace Pomrel::Gameplay::Player {
class Player;
}
namespace Pomrel::UI::HUD {
class HudManager;
class PaintFeedbackText;
}  // namespace Pomrel::UI::HUD

namespace Pomrel::Gameplay::Rules {

// What a painted segment means: the next segment, or, after the last one, the complete picture.
// Listens between the game's start and finish.
class SegmentPaintedRule : public Game::IGameStartedListener,
                           public Game::IGameFinishListener,
                           public Game::ISigReceiver<Game::SegmentPainted> {
public:
    SegmentPaintedRule() = default;
    SegmentPaintedRule(const SegmentPaintedRule&) = delete;
    SegmentPaintedRule& operator=(const SegmentPaintedRule&) = delete;
    // Leaves the game manager's registries, which outlive the scene.
    ~SegmentPaintedRule() override;

    void Construct(Game::SceneEntryPoint& sceneEntryPoint, Game::GameManager& gameManager,
                   Player::Player& player, UI::HUD::HudManager& hudManager, Game::SignalBus& signalBus);

    void OnGameStarted() override;
    void OnGameFinish() override;
    void OnEvent(Game::SegmentPainted& painted) override;
    const Game::UniqueId& Id() const override { return _id; }

private:
    void PlayPaintFeedback() const;

    tb::WeakRef<Game::GameManager> _gameManager;
    tb::WeakRef<Game::SceneEntryPoint> _sceneEntryPoint;
    tb::WeakRef<Player::Player> _player;
    tb::WeakRef<UI::HUD::HudManager> _hudManager;
    Game::SignalBus* _signalBus = nullptr;
    tb::WeakRef<UI::HUD::PaintFeedbackText> _paintFeedback;
    Game::UniqueId _id;
};

}  // namespace Pomrel::Gameplay::Rules
