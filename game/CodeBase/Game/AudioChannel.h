#pragma once

#include <cstdint>

namespace Pomrel::Game {

// The mixer's volume groups the settings can switch.
enum class AudioChannel : int32_t {
    Master = 0,
    Music = 1,
    SFX = 2,
};

}  // namespace Pomrel::Game
