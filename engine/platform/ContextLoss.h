#pragma once

namespace tb::platform {

// A browser may lose the page's WebGL context (its GPU process restarted, a phone took the memory back
// while another app ran) and restore it later, empty, in place. Nothing of this happens on the desktop,
// where a context is only replaced when the engine asks (GraphicsDevice::Reset).
class ContextLoss {
public:
    // True while the page's context is lost.
    static bool Lost();
    // Readies a context the browser has restored for use (WebGL drops its extensions with everything
    // else) and says true; false where contexts are not restored in place.
    static bool ReadyRestored();
};

}  // namespace tb::platform
