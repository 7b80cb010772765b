#pragma once

#include <epoxy/gl.h>

#include "engine/render/GpuResource.h"

namespace tb::render::gl {

// Keeps the GPU work queued behind the CPU to about one frame. Without a wait the driver takes every
// frame's and every stroke's work as it comes, and a software driver that falls behind holds all of it.
class FrameFence : GpuResource {
public:
    FrameFence() = default;
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;
    ~FrameFence();

    // Waits for the work submitted up to the previous call, then marks the work submitted until now.
    void EndFrame();

private:
    GLsync _previous = nullptr;
};

}  // namespace tb::render::gl
