/*
 * Tints an image with the colour carried by each PaintableChanged signal, staying registered on
 * the bus from Construct until OnDestroy.
 */
#include "Scene/SegmentBarColour.h"

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "engine/ui/Image.h"

namespace Pomrel::Scene {

SegmentBarColour::SegmentBarColour(tb::ui::Image& segmentFill) : _segmentFill(segmentFill) {}

void SegmentBarColour::Construct(Game::SignalBus& signalBus) {
    _signalBus = &signalBus;
    _signalBus->Register<Game::PaintableChanged>(*this);
}

void SegmentBarColour::OnDestroy() {
    // The bus is null if Construct was never called, and then there is no registration to undo.
    if (_signalBus) _signalBus->Unregister<Game::PaintableChanged>(*this);
}

void SegmentBarColour::OnEvent(Game::PaintableChanged& changed) {
    if (tb::ui::Image* fill = _segmentFill.Get()) fill->SetColor(changed.CurrPaintable->color);
}

}  // namespace Pomrel::Scene
