#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/Math.h"

namespace tb::app {

// Readers of command-line values, for the engine's options and a program's own. Each throws
// std::invalid_argument with one line naming the option, what it takes and what it was given.
class OptionValue {
public:
    [[noreturn]] static void Fail(std::string_view name, std::string_view wanted, std::string_view value);
    static uint64_t Whole(std::string_view name, std::string_view value);
    static int PositiveWhole(std::string_view name, std::string_view value);
    // Above 0 and at most `max`.
    static double Seconds(std::string_view name, std::string_view value, double max);
    // A frame time, checked as the float the run uses: from 0.001 to 0.1.
    static float FrameSeconds(std::string_view name, std::string_view value);
    static glm::ivec2 Size(std::string_view name, std::string_view value);
    // "L,B,R,T": four whole numbers of pixels from 0 to 8192.
    static glm::vec4 Insets(std::string_view name, std::string_view value);
    // Pixels per inch, from 20 to 2000.
    static float Dpi(std::string_view name, std::string_view value);
    static std::filesystem::path Path(std::string_view name, std::string_view value);
};

}  // namespace tb::app
