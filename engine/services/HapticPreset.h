#pragma once

#include <string_view>

namespace tb::services {

// The impact strengths the haptics output knows.
enum class HapticPreset { Light, Medium, Heavy };

constexpr std::string_view HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Light:
            return "Light";
        case HapticPreset::Medium:
            return "Medium";
        case HapticPreset::Heavy:
            return "Heavy";
    }
    return "Unknown";
}

}  // namespace tb::services
