#pragma once

#include "CodeBase/Game/EventBusEvents/PaintableChanged.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace tb::ui {
class Image;
}
namespace Pomrel::Game {
class SignalBus;
}

namespace Pomrel::Scene {

// The HUD's segment bar fills in the colour of the segment being painted. It listens from its injection
// to its destruction, hidden or not: a level's first segment is made current while the goal popup hides
// the HUD.
class SegmentBarColour : public tb::Component, public Game::ISigReceiver<Game::PaintableChanged> {
public:
    // Authored: the bar's fill.
    explicit SegmentBarColour(tb::ui::Image& segmentFill);

    void Construct(Game::SignalBus& signalBus);

    void OnEvent(Game::PaintableChanged& changed) override;
    const Game::UniqueId& Id() const override { return _id; }

    void OnDestroy() override;

private:
    tb::WeakRef<tb::ui::Image> _segmentFill;
    Game::SignalBus* _signalBus = nullptr;
    Game::UniqueId _id;
};

}  // namespace Pomrel::Scene
