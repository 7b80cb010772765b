/*
 * Saves frames as PNG files at set points of game time. AfterFrame captures when the time in _next
 * has come and then moves it on, while Finish adds the closing frame. Capture notes the frame
 * number, which is how Finish avoids a second picture of the same frame.
 */
#include "engine/app/ScreenshotSeries.h"

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace tb::app {

ScreenshotSeries::ScreenshotSeries(World& world, render::RenderSystem& render, std::filesystem::path folder,
                                   double everySeconds)
    : _world(world), _render(render), _folder(std::move(folder)), _every(everySeconds) {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    // The folder's presence decides, and the error code only adds detail to the message.
    if (!std::filesystem::is_directory(_folder)) {
        throw std::runtime_error("the screenshot folder '" + _folder.string() + "' cannot be created" +
                                 (error ? ": " + error.message() : ""));
    }
}

bool ScreenshotSeries::Due() const {
    // The same hair of tolerance as the task waits: 0.02 s frames add up to whole seconds.
    return _world.GetTime().GameTime() + 1e-6 >= _next;
}

void ScreenshotSeries::AfterFrame() {
    if (!Due()) return;
    Capture();
    // A long frame yields one picture, and the rhythm keeps its grid: with a step of 2 and _next
    // at 2, a frame at 5 moves _next to 6. The step must be positive for this loop to end.
    double now = _world.GetTime().GameTime();
    while (_next <= now + 1e-6) _next += _every;
}

void ScreenshotSeries::Finish() {
    if (_world.GetTime().FrameCount() != _lastFrame) Capture();
}

void ScreenshotSeries::Capture() {
    char name[32];
    _lastFrame = _world.GetTime().FrameCount();
    std::snprintf(name, sizeof name, "frame-%06d.png", _lastFrame);
    _render.CapturePng(_folder / name);
}

}  // namespace tb::app
