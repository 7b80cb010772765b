/*
 * Keeps the layer names and turns them into indices and bit masks, with five built-in names set at
 * construction.
 */
#include "engine/core/Layers.h"

#include <cassert>

namespace tb {

Layers::Layers() {
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
}

void Layers::SetName(int layer, std::string name) {
    assert(layer >= 0 && layer < kCount);
    _names[layer] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this check an empty name would match layer 3
    // by default.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (_names[i] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) const { return _names.at(layer); }

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    // "Water" and "UI" give 0x10 | 0x20 = 0x30; an unknown name arrives as -1, which MaskOf turns
    // into 0.
    for (auto name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

}  // namespace tb
