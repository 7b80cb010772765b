/*
 * Names the layers, which BoardSegments later looks up by string, and combines the ground ones
 * into a mask.
 */
#include "Scene/BoardLayers.h"

#include "engine/core/Layers.h"

namespace Pomrel::Scene {

void BoardLayers::Name(tb::Layers& layers) {
    layers.SetName(Paintable, "Paintable");
    layers.SetName(NonPaintable, "NonPaintable");
    layers.SetName(Bounds, "Bounds");
    layers.SetName(Ground, "Ground");
}

// Both segment layers are included, so a segment stays ground when it becomes current.
uint32_t BoardLayers::GroundMask() {
    return tb::Layers::MaskOf(Paintable) | tb::Layers::MaskOf(NonPaintable) | tb::Layers::MaskOf(Ground);
}

}  // namespace Pomrel::Scene
