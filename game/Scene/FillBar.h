#pragma once

#include "CodeBase/Game/EventBusEvents/PaintableChanged.h"
#include "CodeBase/Game/EventBusEvents/SegmentFillPercentChanged.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include <string>

#include "engine/core/Component.h"

namespace tb::ui {
class Image;
class Text;
}  // namespace tb::ui
namespace Pomrel::Game {
class SignalBus;
}

namespace Pomrel::Scene {

// The board scene's HUD until the game's presenters exist: a bar that fills with the current segment's
// paint, in the segment's colour, easing to each new measurement, and the measurement as a whole
// percentage (halves to the even neighbour).
class FillBar : public tb::Component,
                public Game::ISigReceiver<Game::SegmentFillPercentChanged>,
                public Game::ISigReceiver<Game::PaintableChanged> {
public:
    static constexpr float EaseSeconds = 0.4f;

    // `fill` is a horizontally filled image.
    FillBar(tb::ui::Image& fill, tb::ui::Text& percent) : _fill(fill), _percent(percent) {}

    static std::string PercentText(float percent);

    void Construct(Game::SignalBus& signalBus) { _signalBus = &signalBus; }

    void OnEvent(Game::SegmentFillPercentChanged& changed) override;
    void OnEvent(Game::PaintableChanged& changed) override;
    const Game::UniqueId& Id() const override { return _id; }

    void OnEnable() override;
    void OnDisable() override;

private:
    tb::ui::Image& _fill;
    tb::ui::Text& _percent;
    Game::SignalBus* _signalBus = nullptr;
    Game::UniqueId _id;
};

}  // namespace Pomrel::Scene
