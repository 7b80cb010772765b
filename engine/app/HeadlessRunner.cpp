/*
 * Advances a world by a fixed frame length, as fast as the machine allows. The Run methods differ
 * only in when they stop and all go through Step, so the hooks surround each frame.
 */
#include "engine/app/HeadlessRunner.h"

#include "engine/core/World.h"

namespace tb::app {

void HeadlessRunner::Step() {
    if (_hooks.BeforeFrame) _hooks.BeforeFrame(_world.GetTime().UnscaledTime() + _frameSeconds);
    _world.Frame(_frameSeconds);
    if (_hooks.AfterFrame) _hooks.AfterFrame();
}

void HeadlessRunner::Run(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void HeadlessRunner::RunFor(double seconds) {
    // The small allowance keeps rounding in the summed frame times from costing an extra frame.
    double end = _world.GetTime().UnscaledTime() + seconds - 1e-9;
    while (_world.GetTime().UnscaledTime() < end) Step();
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (done()) return true;
    }
    return false;
}

bool HeadlessRunner::RunUntilQuit(double maxSeconds) {
    double end = _world.GetTime().UnscaledTime() + maxSeconds - 1e-9;
    // Quitting is tested before the time limit, so it wins when both hold, and a quit requested
    // beforehand returns true without running a frame.
    while (!_world.GetApplication().QuitRequested()) {
        if (_world.GetTime().UnscaledTime() >= end) return false;
        Step();
    }
    return true;
}

}  // namespace tb::app
