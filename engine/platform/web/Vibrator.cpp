#include "engine/platform/Vibrator.h"

#include <emscripten.h>

namespace tb::platform {
namespace {

EM_JS(int, CanVibrate, (), { return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0; });

// Before the page's first touch the browser refuses and complains in the console, so it is not asked.
EM_JS(void, VibrateFor, (int milliseconds), {
    var activation = navigator.userActivation;
    if (!activation || activation.hasBeenActive) navigator.vibrate(milliseconds);
});

}  // namespace

bool Vibrator::Available() { return CanVibrate() != 0; }

void Vibrator::Vibrate(int milliseconds) { VibrateFor(milliseconds); }

}  // namespace tb::platform
