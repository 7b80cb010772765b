/*
 * Answers a vector read by passing it on to the context's action.
 */
#include "engine/input/CallbackContext.h"

#include "engine/input/InputAction.h"

namespace tb::input {

glm::vec2 CallbackContext::ReadVector2() const { return _action.ReadVector2(); }

}  // namespace tb::input
