#pragma once

namespace tb::input {

// Value actions follow their controls (started, then performed on every change, canceled at rest);
// button actions fire once per press.
enum class InputActionType { Value, Button };

}  // namespace tb::input
