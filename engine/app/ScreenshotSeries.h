#pragma once

#include <filesystem>

namespace tb {
class World;
}
namespace tb::render {
class RenderSystem;
}

namespace tb::app {

// PNG captures of the finished frame, what the player sees, at a steady rhythm of game time: the
// first after the first frame, then one each time another `everySeconds` have passed. Files are named
// after their frame, "frame-000061.png", so they sort in the order they were taken.
class ScreenshotSeries {
public:
    // Creates the folder; throws std::runtime_error naming it when it cannot be made.
    ScreenshotSeries(World& world, render::RenderSystem& render, std::filesystem::path folder,
                     double everySeconds);

    // Whether the frame now running is one to capture: a headless run draws only these.
    bool Due() const;
    // Call after each frame.
    void AfterFrame();
    // One more of the last frame when the run ends, unless that frame has just been taken.
    void Finish();

private:
    void Capture();

    World& _world;
    render::RenderSystem& _render;
    std::filesystem::path _folder;
    double _every;
    double _next = 0;
    int _lastFrame = -1;
};

}  // namespace tb::app
