#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/ui/Sprite.h"

namespace Pomrel::UI::Popups {

// What the goal popup is shown with: the level number and its goal picture.
using GoalPayload = std::pair<int32_t, tb::ui::Sprite>;
// What the win popup is shown with: the action its continue button runs.
using WinPayload = std::function<void()>;

}  // namespace Pomrel::UI::Popups
