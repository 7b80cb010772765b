#pragma once

#include "CodeBase/Game/EventBusEvents/PaintableChanged.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/render/PropertyToID.h"

namespace tb::render {
class MeshRenderer;
}
namespace Pomrel::Game {
class SignalBus;
}

namespace Pomrel::Scene {

// Marks the shape to paint now: the current segment's wash of its colour deepens and breathes softly
// (the segment material's "_Mark"), from the first PaintableChanged of a level, before its game starts,
// so the goal's preview shows where to begin. The segment before it loses the mark.
class CurrentSegmentMark : public tb::Component, public Game::ISigReceiver<Game::PaintableChanged> {
public:
    // The mark's strength runs between these, once every Period seconds of game time.
    static constexpr float Low = 0.55f;
    static constexpr float High = 1;
    static constexpr float Period = 1.6f;

    void Construct(Game::SignalBus& signalBus) { _signalBus = &signalBus; }

    void OnEvent(Game::PaintableChanged& changed) override;
    const Game::UniqueId& Id() const override { return _id; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The mark's strength `seconds` after the segment became current.
    static float Strength(float seconds);

private:
    void SetMark(tb::render::MeshRenderer* renderer, float strength) const;

    int _markId = tb::render::PropertyToID("_Mark");
    tb::WeakRef<tb::render::MeshRenderer> _marked;
    float _seconds = 0;
    Game::SignalBus* _signalBus = nullptr;
    Game::UniqueId _id;
};

}  // namespace Pomrel::Scene
