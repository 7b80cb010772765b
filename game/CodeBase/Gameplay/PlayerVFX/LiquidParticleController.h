#pragma once

#include <vector>

#include "CodeBase/Game/EventBusEvents/PaintStartedSig.h"
#include "CodeBase/Game/EventBusEvents/PaintableChanged.h"
#include "CodeBase/Game/IGameFinishListener.h"
#include "CodeBase/Game/IGameStartedListener.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace tb::particles {
class ParticleSystem;
}
namespace tb::physics {
class Rigidbody;
}
namespace Pomrel::Game {
class GameManager;
class SignalBus;
}  // namespace Pomrel::Game

namespace Pomrel::Gameplay {
class ParticleSettingsChanger;
}

namespace Pomrel::Gameplay::PlayerVFX {

// The ball's liquid paint trail: keeps its emitter at the ball's lowest point (plus an offset),
// pointing along the ball's travel (or against it), and gives it the colour of each new segment.
// A slow ball leaves the emitter where it is. A level's first PaintableChanged comes before its game
// starts, so the trail takes the first segment's colour from PaintStartedSig instead.
class LiquidParticleController : public tb::Component,
                                 public Game::IGameStartedListener,
                                 public Game::IGameFinishListener,
                                 public Game::ISigReceiver<Game::PaintableChanged>,
                                 public Game::ISigReceiver<Game::PaintStartedSig> {
public:
    struct Settings {
        Gameplay::ParticleSettingsChanger* ParticleSettingsChanger = nullptr;
        tb::physics::Rigidbody* BallRb = nullptr;
        glm::vec3 Offset{0};
        float SmallSpeedThreshold = 0;  // units per second
        bool ReverseDirection = false;
    };

    explicit LiquidParticleController(const Settings& settings);

    void Construct(Game::GameManager& gameManager, Game::SignalBus& signalBus);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void OnGameStarted() override;
    void OnGameFinish() override;
    void OnEvent(Game::PaintableChanged& changed) override;
    void OnEvent(Game::PaintStartedSig& started) override;
    const Game::UniqueId& Id() const override { return _id; }

private:
    // The ball's lowest point plus the offset, half its X scale taken as its radius.
    glm::vec3 Anchor() const;
    void SetEmission(bool enabled);
    void ChangeColor(glm::vec4 color);

    tb::WeakRef<Gameplay::ParticleSettingsChanger> _particleSettingsChanger;
    tb::WeakRef<tb::physics::Rigidbody> _ballRb;
    glm::vec3 _offset;
    float _smallSpeedThreshold;
    bool _reverseDirection;
    std::vector<tb::WeakRef<tb::particles::ParticleSystem>> _particles;
    tb::WeakRef<Game::GameManager> _gameManager;
    Game::SignalBus* _signalBus = nullptr;
    Game::UniqueId _id;
};

}  // namespace Pomrel::Gameplay::PlayerVFX
