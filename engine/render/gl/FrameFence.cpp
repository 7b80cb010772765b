#include "engine/render/gl/FrameFence.h"

namespace tb::render::gl {

FrameFence::~FrameFence() {
    if (_previous && DeviceAlive()) glDeleteSync(_previous);
}

void FrameFence::EndFrame() {
    if (_previous) {
        // A second at most: a wait that runs out only lets more work queue, as before.
        glClientWaitSync(_previous, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(_previous);
    }
    _previous = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace tb::render::gl
