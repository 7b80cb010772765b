/*
 * Describes a segment change for the event log, finding each segment's index through the
 * PaintableManager among its parents.
 */
#include "CodeBase/Game/EventBusEvents/PaintableChanged.h"

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"

namespace Pomrel::Game {
namespace {

tb::EventValue SegmentIndex(const ::Paintable* paintable) {
    if (!paintable) return nullptr;
    const ::PaintableManager* manager = paintable->GetGameObject().GetComponentInParent<::PaintableManager>();
    // A segment outside any manager has no index, so it is logged as null, like an absent one.
    if (!manager) return nullptr;
    return int64_t{manager->IndexOf(*paintable)};
}

}  // namespace

tb::EventFields SignalFields(const PaintableChanged& changed) {
    return {{"PrevPaintable", SegmentIndex(changed.PrevPaintable)},
            {"CurrPaintable", SegmentIndex(changed.CurrPaintable)}};
}

}  // namespace Pomrel::Game
