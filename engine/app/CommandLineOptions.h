#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/GlApi.h"

namespace tb::app {

// What the command line asked of the engine; see CommandLine::HelpText for what each means. A program's
// own options are kept where its setters put them.
struct CommandLineOptions {
    static constexpr double DefaultHeadlessSeconds = 60;

    bool Help = false;
    bool Headless = false;
    // Headless: draw every frame, as a window does, and not only the frames captured.
    bool DrawEveryFrame = false;
    std::filesystem::path DataDir;
    std::optional<uint64_t> Seed;
    float FrameDt = 1.0f / 60.0f;
    std::filesystem::path Script;
    // Seconds of unscaled time; a headless run without the option stops after DefaultHeadlessSeconds.
    std::optional<double> MaxSeconds;
    std::filesystem::path Events;
    std::filesystem::path Stats;
    std::filesystem::path ScreenshotDir;
    // Seconds of game time between screenshots, when ScreenshotDir is given.
    double ScreenshotEvery = 1;
    glm::ivec2 Size{540, 960};
    // In a browser: hold the canvas at the most pixels (DynamicResolution) whatever the frame time.
    bool Sharp = false;
    std::filesystem::path ContentDir;
    // None: the default (render::DefaultGlApi).
    std::optional<render::GlApi> Gl;
    // Pixels at the screen's edges (left, bottom, right, top) and pixels per inch; none: the platform's.
    std::optional<glm::vec4> SafeArea;
    std::optional<float> Dpi;
};

}  // namespace tb::app
