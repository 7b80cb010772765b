#pragma once

#include <functional>

namespace tb::app {

// What a runner does around each frame of the world, beside the frame itself.
struct FrameHooks {
    // Right before the frame, with the unscaled time the frame will have: scripted input arrives here.
    std::function<void(double frameTime)> BeforeFrame;
    // Right after the frame: screenshots, stop conditions.
    std::function<void()> AfterFrame;
};

}  // namespace tb::app
