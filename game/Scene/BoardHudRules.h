#pragma once

#include "CodeBase/Game/EventBusEvents/ImagePainted.h"
#include "CodeBase/Game/EventBusEvents/PaintableChanged.h"
#include "CodeBase/Game/EventBusEvents/SegmentFillPercentChanged.h"
#include "CodeBase/Game/EventBusEvents/SegmentPainted.h"
#include "CodeBase/Game/SignalBusModule/ISigReceiver.h"
#include "CodeBase/Game/SignalBusModule/UniqueId.h"
#include "engine/core/Component.h"

namespace tb::ui {
class Image;
}
namespace Pomrel::Catalogs {
class SoundCatalog;
}
namespace Pomrel::Game {
class GeneralAudioSource;
class SignalBus;
}  // namespace Pomrel::Game
namespace Pomrel::UI::HUD {
class HudManager;
}

namespace Pomrel::Scene {

class BoardSegments;

// The board scene's stand-in for what a level's segment set and its rules do with the HUD, until those
// exist: the paint button comes on once the current segment is painted to PaintedPercent and, pressed,
// goes off and moves on to the next segment; every segment but the last is praised; the segment bar
// takes each segment's colour; the finished picture plays the win jingle on the interface channel.
class BoardHudRules : public tb::Component,
                      public Game::ISigReceiver<Game::SegmentFillPercentChanged>,
                      public Game::ISigReceiver<Game::SegmentPainted>,
                      public Game::ISigReceiver<Game::PaintableChanged>,
                      public Game::ISigReceiver<Game::ImagePainted> {
public:
    static constexpr float PaintedPercent = 85;

    // Authored: the segment bar's fill.
    explicit BoardHudRules(tb::ui::Image& segmentFill) : _segmentFill(segmentFill) {}

    void Construct(Game::SignalBus& signalBus, UI::HUD::HudManager& hudManager, BoardSegments& segments,
                   Catalogs::SoundCatalog& soundCatalog, Game::GeneralAudioSource& audioSource);

    void OnEvent(Game::SegmentFillPercentChanged& changed) override;
    void OnEvent(Game::SegmentPainted& painted) override;
    void OnEvent(Game::PaintableChanged& changed) override;
    void OnEvent(Game::ImagePainted& painted) override;
    const Game::UniqueId& Id() const override { return _id; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void SwitchPaintButton(bool on) const;

    tb::ui::Image& _segmentFill;
    Game::SignalBus* _signalBus = nullptr;
    UI::HUD::HudManager* _hudManager = nullptr;
    BoardSegments* _segments = nullptr;
    const Catalogs::SoundCatalog* _soundCatalog = nullptr;
    Game::GeneralAudioSource* _audioSource = nullptr;
    Game::UniqueId _id;
};

}  // namespace Pomrel::Scene
