/*
 * Builds the ball's movement and painting settings afresh on each call, from BallBuilder's
 * constants and BoardLayers' layers.
 */
#include "Scene/BallTuning.h"

#include "Scene/BallBuilder.h"
#include "Scene/BoardLayers.h"
#include "engine/core/Layers.h"

namespace Pomrel::Scene {

Gameplay::Player::BallMovement::Settings BallTuning::Movement() {
    return {.GravityScale = BallBuilder::GravityScale,
            .Speed = BallBuilder::Speed,
            .MoveThreshold = 0.1f,
            .GroundLayer = BoardLayers::GroundMask()};
}

Gameplay::Player::BallPaint::Settings BallTuning::Paint() {
    // The mask names the current segment's layer alone, leaving out segments on NonPaintable.
    return {.PaintableMask = tb::Layers::MaskOf(BoardLayers::Paintable), .PaintDistance = 0.1f};
}

}  // namespace Pomrel::Scene
