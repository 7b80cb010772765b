#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tb {

// The 32 named object layers. Masks have bit n set for layer n.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kAll = 0xffffffffu;

    Layers();
    void SetName(int layer, std::string name);
    // The layer's index, or -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    // Mask of the named layers; unknown names add nothing.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;
    static uint32_t MaskOf(int layer) { return layer < 0 || layer >= kCount ? 0u : 1u << layer; }
    static bool Contains(uint32_t mask, int layer) { return (mask & MaskOf(layer)) != 0; }

private:
    std::array<std::string, kCount> _names;
};

}  // namespace tb
