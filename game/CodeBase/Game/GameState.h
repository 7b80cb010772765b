#pragma once

#include <cstdint>

namespace Pomrel::Game {

// The phase of the game as GameManager's lifecycle operations leave it.
enum class GameState : int32_t {
    OFF = 0,
    PLAYING = 1,
    PAUSED = 2,
    FINISHED = 3,
};

}  // namespace Pomrel::Game
