/*
 * Shows one segment's paint by listening on the signal bus while enabled: a fill event eases the
 * bar to the new share, and a change of paintable empties and recolours it.
 */
#include "Scene/FillBar.h"

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Pomrel::Scene {

// Construct must have run by now, as the bus pointer is null until then.
void FillBar::OnEnable() {
    _signalBus->Register<Game::SegmentFillPercentChanged>(*this);
    _signalBus->Register<Game::PaintableChanged>(*this);
}

void FillBar::OnDisable() {
    _signalBus->Unregister<Game::SegmentFillPercentChanged>(*this);
    _signalBus->Unregister<Game::PaintableChanged>(*this);
}

std::string FillBar::PercentText(float percent) { return std::to_string(std::lrint(percent)) + "%"; }

void FillBar::OnEvent(Game::SegmentFillPercentChanged& changed) {
    _percent.SetText(PercentText(changed.FillPercent));
    // An earlier ease would otherwise keep writing the fill amount against the new one. 37.6
    // percent eases to 0.376 and reads "38%".
    tb::tween::Tweens::KillTweensOf(_fill);
    tb::tween::Tweens::To(_fill, &tb::ui::Image::FillAmount, &tb::ui::Image::SetFillAmount,
                          changed.FillPercent / 100, EaseSeconds);
}

void FillBar::OnEvent(Game::PaintableChanged& changed) {
    // An ease still heading for the old segment's value would refill the emptied bar.
    tb::tween::Tweens::KillTweensOf(_fill);
    _fill.SetFillAmount(0);
    _fill.SetColor(changed.CurrPaintable->color);
    _percent.SetText(PercentText(0));
}

}  // namespace Pomrel::Scene
