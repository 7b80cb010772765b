/*
 * Answers for a platform without context loss: both queries are constantly false and touch no GL
 * state.
 */
#include "engine/platform/ContextLoss.h"

namespace tb::platform {

bool ContextLoss::Lost() { return false; }

bool ContextLoss::ReadyRestored() { return false; }

}  // namespace tb::platform
