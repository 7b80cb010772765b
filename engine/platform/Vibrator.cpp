/*
 * Reports no vibration and drops requests, so Vibrate has no effect whether or not Available was
 * asked.
 */
#include "engine/platform/Vibrator.h"

namespace tb::platform {

bool Vibrator::Available() { return false; }

void Vibrator::Vibrate(int) {}

}  // namespace tb::platform
