#pragma once

namespace tb::input {

// How far a control must be actuated (its magnitude, 0..1) to count as pressed.
inline constexpr float kPressPoint = 0.5f;

}  // namespace tb::input
