#pragma once

#include "CodeBase/Gameplay/Player/BallMovement.h"
#include "CodeBase/Gameplay/Player/BallPaint.h"

namespace Pomrel::Scene {

// How the game's ball moves and paints: what the ball builder sets, and what the level tests sweep every
// level with, so that a change to the ball is a change to what they sweep.
class BallTuning {
public:
    static Gameplay::Player::BallMovement::Settings Movement();
    static Gameplay::Player::BallPaint::Settings Paint();
};

}  // namespace Pomrel::Scene
