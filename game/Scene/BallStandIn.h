#pragma once

#include "CodeBase/Game/EventBusEvents/ImagePaintedPreCameraSig.h"
#include "CodeBase/Game/EventBusEvents/PaintStartedSig.h"
#include "CodeBase/Game/EventBusEvents/PaintableChanged.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/task/Task.h"

namespace Pomrel::Game {
class SignalBus;
}
namespace Pomrel::Gameplay::Player {
class Player;
}

namespace Pomrel::Scene {

// Stands in for the ball's view until it exists, with the least it must do for a level to play: at
// the start of painting the ball shows and may move and paint; at each new segment it takes the
// segment's colour and moves again a frame after the rule stopped it; once the picture is complete
// it stops painting and is switched off.
class BallStandIn : public tb::Component,
                    public Game::ISigReceiver<Game::PaintStartedSig>,
                    public Game::ISigReceiver<Game::PaintableChanged>,
                    public Game::ISigReceiver<Game::ImagePaintedPreCameraSig> {
public:
    BallStandIn();

    void Construct(Gameplay::Player::Player& player, Game::SignalBus& signalBus);

    void OnEvent(Game::PaintStartedSig& started) override;
    void OnEvent(Game::PaintableChanged& changed) override;
    void OnEvent(Game::ImagePaintedPreCameraSig& painted) override;
    const Game::UniqueId& Id() const override { return _id; }

    void OnEnable() override;
    void OnDisable() override;

private:
    tb::task::Task<> MoveAgain();

    tb::WeakRef<Gameplay::Player::Player> _player;
    Game::SignalBus* _signalBus = nullptr;
    const int _baseColorID;
    Game::UniqueId _id;
};

}  // namespace Pomrel::Scene
