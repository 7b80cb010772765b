/*
 * Pulses a material value on one renderer at a time. Each event clears the old renderer, then
 * stores the new one weakly and restarts the clock that Update advances.
 */
#include "Scene/CurrentSegmentMark.h"

#include <cmath>
#include <numbers>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Pomrel::Scene {
// Construct must have run by now, since the bus pointer is used unchecked.
void CurrentSegmentMark::OnEnable() { _signalBus->Register<Game::PaintableChanged>(*this); }

void CurrentSegmentMark::OnDisable() { _signalBus->Unregister<Game::PaintableChanged>(*this); }

void CurrentSegmentMark::OnEvent(Game::PaintableChanged& changed) {
    SetMark(_marked.Get(), 0);
    // The current segment has been made paintable: it draws with a material of its own.
    tb::render::MeshRenderer* current = changed.CurrPaintable ? changed.CurrPaintable->GetRenderer() : nullptr;
    _marked = current;
    _seconds = 0;
    SetMark(current, Strength(0));
}

void CurrentSegmentMark::Update() {
    tb::render::MeshRenderer* marked = _marked.Get();
    if (!marked) return;
    _seconds += GetScene().GetWorld().GetTime().DeltaTime();
    SetMark(marked, Strength(_seconds));
}

float CurrentSegmentMark::Strength(float seconds) {
    // The wave starts at its lowest: 0 s gives 0.55, 0.4 s gives 0.775, 0.8 s gives 1, and 1.6 s
    // is back at 0.55.
    float wave = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * seconds / Period);
    return Low + (High - Low) * wave;
}

// A renderer without its own material is skipped.
void CurrentSegmentMark::SetMark(tb::render::MeshRenderer* renderer, float strength) const {
    if (renderer && renderer->HasOwnMaterial()) renderer->GetMaterial().SetFloat(_markId, strength);
}

}  // namespace Pomrel::Scene
