#pragma once

#include <epoxy/gl.h>

#include "engine/render/GpuResource.h"

namespace tb::render::gl {

// Keeps the GPU work queued behind the CPU to about one frame. Without a wait the driver takes every
// frame's and every stroke's work as it comes, and a software driver that falls behind holds all of it.
// Where the CPU may not block on the GPU (WebGL allows only a zero timeout) the fence is polled instead:
// the browser itself holds back animation frames while the GPU is behind, and the poll tells whether it
// was.
class FrameFence : GpuResource {
public:
    // `blocking`: wait for the previous frame's work; else only look whether it is done.
    explicit FrameFence(bool blocking);
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;
    ~FrameFence();

    // Marks the work submitted until now. Blocking, it first waits for the work up to the previous call;
    // polling, it keeps the older mark while that work is still running, so at most one is outstanding.
    // True when the GPU had finished the work up to the previous call.
    bool EndFrame();

private:
    // The mark went with the old context; the next frame starts anew.
    void Remake() override { _previous = nullptr; }

    // A second at most: a wait that runs out only lets more work queue.
    static constexpr GLuint64 kMostWaitNanoseconds = 1'000'000'000;

    bool _blocking;
    GLsync _previous = nullptr;
};

}  // namespace tb::render::gl
