#pragma once

#include <functional>

#include "engine/app/FrameHooks.h"

namespace tb {
class World;
}

namespace tb::app {

// Drives a world frame by frame with a fixed frame time and no waiting: tests, benchmarks and the
// headless game run on it, so every run with the same input and seed is the same run.
class HeadlessRunner {
public:
    explicit HeadlessRunner(World& world, float frameSeconds = 1.0f / 60.0f)
        : _world(world), _frameSeconds(frameSeconds) {}

    void SetHooks(FrameHooks hooks) { _hooks = std::move(hooks); }

    // One frame, between the hooks.
    void Step();
    void Run(int frames);
    // Frames until at least `seconds` of unscaled time have passed.
    void RunFor(double seconds);
    // Frames until `done` holds (checked after each frame); false when `maxFrames` ran out first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // Frames until the application asks to quit (true) or `maxSeconds` of unscaled time have passed.
    bool RunUntilQuit(double maxSeconds);

private:
    World& _world;
    float _frameSeconds;
    FrameHooks _hooks;
};

}  // namespace tb::app
