#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/GlApi.h"

namespace tb::app {

// How to assemble the engine for one run.
struct EngineOptions {
    // Headless: an EGL device without a display, OpenAL's null output and no haptic devices. Otherwise
    // an SDL window, the default audio device and the first vibration motor, where there is one.
    bool Headless = true;
    // The frame in pixels; the window's initial size.
    glm::ivec2 FrameSize{540, 960};
    // The content folder, already found (ContentFolder::Resolve).
    std::filesystem::path ContentFolder;
    // Empty: the per-user default, the folder named DataFolderName (services::DataFolder::Resolve).
    std::filesystem::path DataFolder;
    std::string DataFolderName;
    // The shared random generator's seed; none keeps the generator's fixed default.
    std::optional<uint64_t> Seed;
    std::string WindowTitle;
    // Desktop OpenGL or OpenGL ES; none: render::DefaultGlApi().
    std::optional<render::GlApi> Gl;
    // The screen's covered edges in pixels (left, bottom, right, top) and its density; none: what the
    // platform says in a window, and headless no insets and HeadlessDpi.
    std::optional<glm::vec4> SafeAreaInsets;
    std::optional<float> Dpi;

    // Headless, the frame is taken for a phone 360 dp across its shorter side, the common phone's
    // width: the strictest density a frame of that size plausibly has.
    static float HeadlessDpi(glm::ivec2 frame);
};

}  // namespace tb::app
