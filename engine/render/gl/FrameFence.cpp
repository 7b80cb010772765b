/*
 * Holds one GL fence behind the submitted work and, at a later frame end, waits for it or polls it
 * before setting another.
 */
#include "engine/render/gl/FrameFence.h"

namespace tb::render::gl {

FrameFence::FrameFence(bool blocking) : _blocking(blocking) {}

FrameFence::~FrameFence() {
    if (_previous && DeviceAlive()) glDeleteSync(_previous);
}

bool FrameFence::EndFrame() {
    bool done = true;
    if (_previous) {
        // The flush bit sends the fence to the GPU; unsent, it might never signal.
        GLenum status = glClientWaitSync(_previous, GL_SYNC_FLUSH_COMMANDS_BIT, _blocking ? kMostWaitNanoseconds : 0);
        done = status == GL_ALREADY_SIGNALED || status == GL_CONDITION_SATISFIED;
        if (!done && !_blocking) return false;
        glDeleteSync(_previous);
    }
    _previous = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    return done;
}

}  // namespace tb::render::gl
