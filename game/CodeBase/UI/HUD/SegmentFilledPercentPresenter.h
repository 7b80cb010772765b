#pragma once

#include "CodeBase/Game/EventBusEvents/SegmentFillPercentChanged.h"
#include "CodeBase/Game/EventBusEvents/SegmentPainted.h"
#include "CodeBase/Game/IGameFinishListener.h"
#include "CodeBase/Game/IGameStartedListener.h"
#include "CodeBase/Game/ILevelStartedListener.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace tb::ui {
class Image;
class Text;
}  // namespace tb::ui
namespace Pomrel::Game {
class GameManager;
class SignalBus;
}  // namespace Pomrel::Game

namespace Pomrel::UI::HUD {

// The current segment's fill: a percentage and a bar, both set at once. A painted segment resets them
// to 0% straight away, before the next segment's first measurement. Measurements count only between
// the start and the finish of a game.
class SegmentFilledPercentPresenter : public tb::Component,
                                      public Game::IGameStartedListener,
                                      public Game::IGameFinishListener,
                                      public Game::ILevelStartedListener,
                                      public Game::ISigReceiver<Game::SegmentFillPercentChanged>,
                                      public Game::ISigReceiver<Game::SegmentPainted> {
public:
    // Authored: `FillImage` is a filled image.
    tb::ui::Text* Text = nullptr;
    tb::ui::Image* FillImage = nullptr;

    void Construct(Game::GameManager& gameManager, Game::SignalBus& signalBus);

    void OnSegmentFillPercentChanged(float percent);

    void OnGameStarted() override;
    void OnGameFinish() override;
    void OnLevelStarted() override;
    void OnEvent(Game::SegmentFillPercentChanged& changed) override {
        OnSegmentFillPercentChanged(changed.FillPercent);
    }
    void OnEvent(Game::SegmentPainted&) override { OnSegmentFillPercentChanged(0); }
    const Game::UniqueId& Id() const override { return _id; }

    void OnDestroy() override;

private:
    tb::WeakRef<Game::GameManager> _gameManager;
    Game::SignalBus* _signalBus = nullptr;
    Game::UniqueId _id;
};

}  // namespace Pomrel::UI::HUD
