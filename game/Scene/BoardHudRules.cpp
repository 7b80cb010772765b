/*
 * Turns the segment set's signals into HUD changes and sound. BoardSegments raises them on the
 * bus: a fill report can light the paint button, and a press calls back into NextPaintable, whose
 * own signals then switch the button off, praise, recolour the bar or play the jingle. The bus
 * pointer is used as soon as the component is enabled, so Construct has to come first.
 */
#include "Scene/BoardHudRules.h"

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "CodeBase/UI/HUD/PaintButton.h"
#include "CodeBase/UI/HUD/PaintFeedbackText.h"
#include "Scene/BoardSegments.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/WeakRef.h"
#include "engine/task/StartRoutine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Pomrel::Scene {

using UI::HUD::HudElement;

void BoardHudRules::Construct(Game::SignalBus& signalBus, UI::HUD::HudManager& hudManager,
                              BoardSegments& segments, Catalogs::SoundCatalog& soundCatalog,
                              Game::GeneralAudioSource& audioSource) {
    _signalBus = &signalBus;
    _hudManager = &hudManager;
    _segments = &segments;
    _soundCatalog = &soundCatalog;
    _audioSource = &audioSource;
}

// Registration has to be done before BoardSegments starts, because its Start raises the first
// PaintableChanged, which gives the bar its initial colour.
void BoardHudRules::OnEnable() {
    _signalBus->Register<Game::SegmentFillPercentChanged>(*this);
    _signalBus->Register<Game::SegmentPainted>(*this);
    _signalBus->Register<Game::PaintableChanged>(*this);
    _signalBus->Register<Game::ImagePainted>(*this);
}

void BoardHudRules::OnDisable() {
    _signalBus->Unregister<Game::SegmentFillPercentChanged>(*this);
    _signalBus->Unregister<Game::SegmentPainted>(*this);
    _signalBus->Unregister<Game::PaintableChanged>(*this);
    _signalBus->Unregister<Game::ImagePainted>(*this);
}

// The button's listeners are this scene's alone: a press switches it off, then finishes the segment.
void BoardHudRules::Start() {
    auto* paint = _hudManager->GetElement<UI::HUD::PaintButton>(HudElement::PaintButton);
    if (!paint || !paint->Button) return;
    tb::ui::UiEvent<>& clicked = paint->Button->OnClick;
    clicked.RemoveAllListeners();
    // Both listeners hold weak references, so a press after the button or the segment set is gone
    // does nothing.
    clicked.AddListener([button = tb::WeakRef<UI::HUD::PaintButton>(*paint)] {
        if (UI::HUD::PaintButton* alive = button.Get()) alive->Switch(false);
    });
    clicked.AddListener([segments = tb::WeakRef<BoardSegments>(*_segments)] {
        if (BoardSegments* alive = segments.Get()) alive->NextPaintable();
    });
}

void BoardHudRules::SwitchPaintButton(bool on) const {
    if (auto* paint = _hudManager->GetElement<UI::HUD::PaintButton>(HudElement::PaintButton))
        paint->Switch(on);
}

void BoardHudRules::OnEvent(Game::SegmentFillPercentChanged& changed) {
    // The completion check matters because a press can finish the picture while PollFill is
    // waiting; the poll after that wait still reports a fill, which would otherwise light the
    // button again.
    if (changed.FillPercent >= PaintedPercent && !_segments->PictureComplete()) SwitchPaintButton(true);
}

// Raised before the segment set moves on, so the last segment is still the current one.
void BoardHudRules::OnEvent(Game::SegmentPainted& painted) {
    SwitchPaintButton(false);
    // With three segments, IDs 0 and 1 are praised; for ID 2, 2 + 1 reaches the count and the
    // method returns, leaving the ending to ImagePainted.
    if (painted.SegmentID + 1 >= _segments->Count()) return;
    if (auto* praise = _hudManager->GetElement<UI::HUD::PaintFeedbackText>(HudElement::PaintFeedbackText)) {
        tb::task::StartRoutine(*praise, praise->PlayFullRandomRoutine()).Forget();
    }
}

void BoardHudRules::OnEvent(Game::PaintableChanged& changed) {
    // CurrPaintable must be set by whoever raises the signal; PrevPaintable is null for the first
    // segment and is not read here.
    _segmentFill.SetColor(changed.CurrPaintable->color);
}

void BoardHudRules::OnEvent(Game::ImagePainted&) {
    const tb::audio::AudioClip* win = _soundCatalog->UISoundCatalog.Win;
    // A missing clip or channel just leaves the win silent.
    if (win && _audioSource->UI_SFXChannel) _audioSource->UI_SFXChannel->PlayOneShot(*win);
}

}  // namespace Pomrel::Scene
