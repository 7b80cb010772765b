#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "game/Scene/BallBuilder.h"
#include "game/Scene/BoardBuilder.h"

namespace levelgen {

// The board the pictures lie on and the ball that paints them, the game scene's own: the board spans x
// from -HalfWidth to HalfWidth and z from -HalfDepth to HalfDepth, walled in along its edges; the ball
// rolls on it and paints a disc around the point under it.
struct Board {
    static constexpr double HalfWidth = Pomrel::Scene::BoardBuilder::HalfWidth;
    static constexpr double HalfDepth = Pomrel::Scene::BoardBuilder::HalfDepth;
    static constexpr double BallRadius = Pomrel::Scene::BallBuilder::Radius;
    // The ball material's "_ValueSize" over 1.5.
    static constexpr double StrokeRadius = Pomrel::Scene::BallBuilder::PaintSize / 1.5;

    // Where the ball's centre can go: the board less the ball's radius.
    static bool BallCanReach(glm::dvec2 p) {
        return std::abs(p.x) <= HalfWidth - BallRadius && std::abs(p.y) <= HalfDepth - BallRadius;
    }
};

}  // namespace levelgen
