#pragma once

namespace tb::input {

// Waiting is the enabled rest state; Canceled is only seen by the callbacks of that phase, after which
// the action waits again (or is disabled, when disabling canceled it).
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

}  // namespace tb::input
