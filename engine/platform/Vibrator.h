#pragma once

namespace tb::platform {

// A browser's vibration (navigator.vibrate), where the browser has one; none on the desktop, whose
// motors are SDL's (services::HapticDevice).
class Vibrator {
public:
    static bool Available();
    // Vibrates for that long, once the page has been touched (browsers refuse it before).
    static void Vibrate(int milliseconds);
};

}  // namespace tb::platform
