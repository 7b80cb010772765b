#pragma once

#include <cstdint>

namespace Pomrel::UI::HUD {

// The HUD's elements that game code looks up; scene data stores these values.
enum class HudElement : int32_t { LevelProgress = 0, PaintFeedbackText = 1, PaintButton = 2 };

}  // namespace Pomrel::UI::HUD
